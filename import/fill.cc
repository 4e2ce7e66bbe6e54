/*
 * Turns a stub program and a list of records into a finished program, working on bytes in memory.
 * fillstub picks a function by format. It checks the headers, finds the place by its mark,
 * compares the count of records with the limit stored there, and only then builds a new string
 * with the records joined in and the headers that describe size or position rewritten. The stub
 * itself is a view and is not changed. The checks come first because the field readers and writers
 * do no bounds checking of their own. ELF, PE and .COM take the records after a second mark near
 * the end, while the .EXE takes them straight after its header.
 */
#include "import/fill.h"

#include <cstdint>
#include <cstring>

#include "import/text.h"

namespace fill {

namespace {

using import::grouped;

// The length of one record in bytes. Records are stored back to back with no separator, so record
// i begins at i * 30.
constexpr size_t width = 30;
// console/recordplace.h: each mark is 15 characters and a NUL.
constexpr std::string_view placemark{"tickerlookup:pl\0", 16};
// The length 16 is given outright so that the view keeps the closing NUL; built from the literal
// alone it would stop after 15 characters.
constexpr std::string_view recordsmark{"tickerlookup:rs\0", 16};

const char* formname(form f) {
  switch (f) {
    case form::elf: return "POSIX";
    case form::pe: return "Windows";
    case form::com: return "DOS .COM";
    case form::exe: return "DOS .EXE";
  }
  return "";
}

// Being noreturn, this and cut() end the fill at once, so the code after a failed check may rely
// on what was checked.
[[noreturn]] void damaged(form f, const std::string& why) {
  throw stuberror(std::string("the ") + formname(f) + " stub is damaged: " + why);
}
[[noreturn]] void cut(form f, const std::string& why) {
  throw stuberror(std::string("the ") + formname(f) + " stub is cut short: " + why);
}

// Little-endian fields of a byte string, read only within it.
uint64_t get(std::string_view s, size_t at, size_t n) {
  uint64_t v = 0;
  // Goes from the highest byte down, so the bytes 34 12 give 0x1234. The cast to unsigned char
  // keeps a byte of 0x80 or more from being sign-extended over the higher bits. The index is not
  // checked: callers make sure of the range first.
  for (size_t i = n; i-- > 0;) v = v << 8 | static_cast<unsigned char>(s[at + i]);
  return v;
}
// Overwrites n bytes in place, lowest first, and never lengthens the string. Bits of v above the n
// bytes are dropped.
void put(std::string& s, size_t at, size_t n, uint64_t v) {
  for (size_t i = 0; i < n; i++, v >>= 8) s[at + i] = static_cast<char>(v & 0xff);
}
bool within(std::string_view s, uint64_t at, uint64_t n) {
  // The subtraction is done only once at is known to be no more than the size, so it can't wrap.
  // Adding at + n instead could wrap for a huge offset from a header and pass.
  return at <= s.size() && n <= s.size() - at;
}

// The place (console/recordplace.h) for a pointer size: the listing (three
// words), the mark, most, reserved, the memory word's pointer, the word.
struct place {
  // The other positions follow from this one. With 8-byte pointers the count is at +16, the mark
  // at +24, the most at +40, the memory pointer at +48, the word at +56 and the end at +64; with
  // 4-byte pointers they are +8, +12, +28, +36, +40 and +48.
  size_t at;       // where the place begins in the file
  size_t pointer;  // 8 or 4
  size_t countat() const { return at + 2 * pointer; }
  size_t markat() const { return at + 3 * pointer; }
  size_t mostat() const { return markat() + 16; }
  size_t memoryat() const { return markat() + 24; }
  size_t wordat() const { return memoryat() + pointer; }
  size_t end() const { return wordat() + 8; }
};

// Searches the whole file for the mark and steps back three pointers to where the place begins.
// The returned place lies wholly inside the stub, has a zero count and word, and has a most above
// zero.
place findplace(form f, std::string_view stub) {
  const size_t pointer = f == form::elf || f == form::pe ? 8 : 4;
  size_t at = stub.find(placemark);
  if (at == std::string_view::npos) damaged(f, "it has no place for the records");
  // Starting one byte on finds a second mark anywhere later. With two there would be no telling
  // which one the program reads.
  if (stub.find(placemark, at + 1) != std::string_view::npos)
    damaged(f, "it has more than one place for the records");
  if (at < 3 * pointer) damaged(f, "its place for the records begins before the file");
  place p{at - 3 * pointer, pointer};
  if (!within(stub, p.at, p.end() - p.at)) cut(f, "its place for the records runs past its end");
  // A nonzero count or word means records were already written here, and filling again would add a
  // second list after the first.
  if (get(stub, p.countat(), 4) != 0 || get(stub, p.wordat(), 8) != 0)
    damaged(f, "its place holds records already: it is a program, not a stub");
  if (get(stub, p.mostat() + 4, 4) != 0) damaged(f, "its place for the records is not as built");
  if (get(stub, p.mostat(), 4) == 0) damaged(f, "its place for the records takes none");
  return p;
}

void writeplace(std::string& out, const place& p, const std::string& word, size_t count) {
  put(out, p.countat(), 4, count);
  // Copies at most four bytes. A shorter word leaves zeros after it, since findplace let through
  // only a place whose eight word bytes were zero.
  std::memcpy(&out[p.wordat()], word.data(), word.size() < 4 ? word.size() : 4);
}

// Throws limiterror rather than stuberror, because here the stub is good and the edition too big.
// A count equal to the most is taken.
void requiremost(form f, std::string_view stub, const place& p, const std::string& word,
                 size_t count) {
  const unsigned long most = get(stub, p.mostat(), 4);
  if (count <= most) return;
  std::string why = word + ": " + grouped(count) + " records (" + grouped(count * width) +
                    " bytes) are too many for the " + formname(f) + " program: it holds " +
                    grouped(most) + " records";
  if (f == form::exe) why += " (" + grouped(most * width) + " bytes) in the conventional memory it may take";
  else if (f == form::com) why += " in its one 64 KB segment";
  else why += ", the most the build's check of a listing takes";
  throw limiterror(why);
}

// Joins the records into one block. The length is checked because one record of another size would
// shift those after it off their 30-byte steps. No records give an empty block.
std::string packed(const std::vector<std::string>& records) {
  std::string s;
  s.reserve(records.size() * width);
  for (const std::string& r : records) {
    if (r.size() != width) throw std::invalid_argument("a record is not 30 characters long");
    s += r;
  }
  return s;
}

// The POSIX program: an ELF64 file whose last loaded segment is the records'
// section alone; the sections after it in the file (the section names) are
// not loaded and move down, with the section header table.
std::string fillelf(std::string_view stub, const std::string& word,
                    const std::vector<std::string>& records) {
  const form f = form::elf;
  if (stub.size() < 64) cut(f, "it is shorter than an ELF header");
  if (stub.substr(0, 4) != "\x7f" "ELF" || stub[4] != 2 || stub[5] != 1)
    damaged(f, "it is not a 64-bit little-endian ELF file");
  if (get(stub, 18, 2) != 62) damaged(f, "it is not for x86-64");
  const uint64_t phoff = get(stub, 32, 8), shoff = get(stub, 40, 8);
  const uint64_t phentsize = get(stub, 54, 2), phnum = get(stub, 56, 2);
  const uint64_t shentsize = get(stub, 58, 2), shnum = get(stub, 60, 2), shstrndx = get(stub, 62, 2);
  if (phentsize != 56 || shentsize != 64) damaged(f, "its header's entry sizes are not ELF64's");
  if (!within(stub, phoff, phnum * 56)) cut(f, "its program headers run past its end");
  if (!within(stub, shoff, shnum * 64)) cut(f, "its section headers run past its end");
  if (shstrndx >= shnum) damaged(f, "it has no table of section names");
  // Reads a field of section header i. It needs i below shnum, for which the table's range was
  // checked above; shstrndx was checked against shnum for the same reason.
  auto sh = [&](uint64_t i, size_t field, size_t n) { return get(stub, shoff + i * 64 + field, n); };
  const uint64_t namesat = sh(shstrndx, 24, 8), namessize = sh(shstrndx, 32, 8);
  if (!within(stub, namesat, namessize)) cut(f, "its section names run past its end");
  const std::string_view names = stub.substr(namesat, namessize);

  uint64_t rec = shnum;
  for (uint64_t i = 0; i < shnum; i++) {
    uint64_t name = sh(i, 0, 4);
    // A name with no NUL after it is compared up to the end of the table, as substr cuts an
    // overlong count short.
    if (name < names.size() && names.substr(name, names.find('\0', name) - name) == ".records") {
      if (rec != shnum) damaged(f, "it has two .records sections");
      rec = i;
    }
  }
  if (rec == shnum) damaged(f, "it has no .records section");
  const uint64_t recat = sh(rec, 24, 8), recsize = sh(rec, 32, 8);
  // Type 1 is a section with bytes in the file and flag 2 marks one that is loaded. The size must
  // be that of the mark alone, so a section that already has records is refused.
  if (sh(rec, 4, 4) != 1 || !(sh(rec, 8, 8) & 2) || recsize != recordsmark.size())
    damaged(f, "its .records section is not a stub's");
  if (!within(stub, recat, recsize)) cut(f, "its .records section runs past its end");
  if (stub.substr(recat, recsize) != recordsmark) damaged(f, "its .records section's mark is not there");
  const uint64_t end = recat + recsize;  // where the records go

  // The segment of the records: loaded last, in memory and in the file.
  uint64_t seg = phnum;
  for (uint64_t i = 0; i < phnum; i++) {
    const size_t at = phoff + i * 56;
    const uint64_t type = get(stub, at, 4), offset = get(stub, at + 8, 8);
    const uint64_t filesz = get(stub, at + 32, 8);
    // The segment must end exactly where the section does, so that lengthening it takes in the new
    // records and nothing else. Any other segment that touches the section is refused, since its
    // sizes would not be updated.
    if (type == 1 && offset <= recat && offset + filesz == end) seg = i;
    else if (offset < end && offset + filesz > recat)
      damaged(f, "another segment holds its .records section");
  }
  if (seg == phnum) damaged(f, "no segment loads its .records section");
  const size_t segat = phoff + seg * 56;
  const uint64_t segvaddr = get(stub, segat + 16, 8);
  // A segment bigger in memory than in the file has a zeroed tail there, which the added records
  // would fall into.
  if (get(stub, segat + 32, 8) != get(stub, segat + 40, 8))
    damaged(f, "its records' segment is not as built");
  // The other loaded segments must end before the records both in the file and in memory, so the
  // segment can grow without running into them.
  for (uint64_t i = 0; i < phnum; i++) {
    const size_t at = phoff + i * 56;
    if (i == seg || get(stub, at, 4) != 1) continue;
    if (get(stub, at + 8, 8) + get(stub, at + 32, 8) > recat ||
        get(stub, at + 16, 8) + get(stub, at + 40, 8) > segvaddr)
      damaged(f, "its records' segment is not the last it loads");
  }
  // With the program headers ahead of the records, segat is the same offset in the output as in
  // the stub.
  if (phoff + phnum * 56 > recat) damaged(f, "its program headers follow its records");
  // What follows the records in the file moves down by a multiple of the
  // alignment it needs.
  uint64_t align = 8;
  for (uint64_t i = 0; i < shnum; i++) {
    if (i == rec || sh(i, 4, 4) == 8 /* no bits */) continue;
    const uint64_t at = sh(i, 24, 8);
    if (at < end) {
      if (at + sh(i, 32, 8) > recat) damaged(f, "a section overlaps its .records section");
      continue;
    }
    if (sh(i, 8, 8) & 2) damaged(f, "a loaded section follows its .records section");
    if (sh(i, 48, 8) > align) align = sh(i, 48, 8);
  }
  if (align > 4096 || (align & (align - 1))) damaged(f, "a section's alignment is not as built");

  const place p = findplace(f, stub);
  if (p.end() > recat) damaged(f, "its place for the records is not in the program's data");
  requiremost(f, stub, p, word, records.size());
  const std::string block = packed(records);
  // Rounds the block up to a multiple of align, so what follows keeps its alignment. Three records
  // are 90 bytes; with align 8, delta is 96 and 6 zero bytes are added.
  const uint64_t delta = (block.size() + align - 1) / align * align;
  std::string out;
  out.reserve(stub.size() + delta);
  out.append(stub.substr(0, end));
  out.append(block);
  out.append(delta - block.size(), '\0');
  out.append(stub.substr(end));
  writeplace(out, p, word, records.size());
  // Counts the mark and the records but not the padding: three records give 16 + 90 = 106. File
  // and memory size are set alike, as they were in the stub.
  const uint64_t newsize = recsize + block.size();
  put(out, segat + 32, 8, newsize);
  put(out, segat + 40, 8, newsize);
  const uint64_t newshoff = shoff >= end ? shoff + delta : shoff;
  put(out, 40, 8, newshoff);
  // Works on the table at its new position in the output, whose entries still hold the stub's
  // offsets. Those at or past the old end move by delta; sections of type 8 have no bytes in the
  // file and are left alone.
  for (uint64_t i = 0; i < shnum; i++) {
    const size_t at = newshoff + i * 64;
    if (i == rec) put(out, at + 32, 8, newsize);
    else if (get(out, at + 24, 8) >= end && get(out, at + 4, 4) != 8)
      put(out, at + 24, 8, get(out, at + 24, 8) + delta);
  }
  return out;
}

// The Windows program: a PE32+ image whose last section, in the image and
// in the file, is the records'; nothing follows it.
std::string fillpe(std::string_view stub, const std::string& word,
                   const std::vector<std::string>& records) {
  const form f = form::pe;
  if (stub.size() < 64 || stub.substr(0, 2) != "MZ") damaged(f, "it is not an MZ file");
  const uint64_t pe = get(stub, 60, 4);
  if (!within(stub, pe, 24)) cut(f, "its PE header runs past its end");
  if (stub.substr(pe, 4) != std::string_view("PE\0\0", 4)) damaged(f, "it has no PE header");
  if (get(stub, pe + 4, 2) != 0x8664) damaged(f, "it is not for x86-64");
  const uint64_t sections = get(stub, pe + 6, 2), optsize = get(stub, pe + 20, 2);
  // A symbol table is found by its file offset, which this fill does not move, so the stub must
  // have none.
  if (get(stub, pe + 12, 4) != 0 || get(stub, pe + 16, 4) != 0)
    damaged(f, "it has a symbol table at its end");
  const uint64_t opt = pe + 24;
  if (optsize < 112 || !within(stub, opt, optsize)) cut(f, "its optional header runs past its end");
  if (get(stub, opt, 2) != 0x20b) damaged(f, "it is not a PE32+ image");
  const uint64_t sectionalign = get(stub, opt + 32, 4), filealign = get(stub, opt + 36, 4);
  if (sectionalign == 0 || filealign == 0 || (sectionalign & (sectionalign - 1)) ||
      (filealign & (filealign - 1)))
    damaged(f, "its alignments are not powers of two");
  const uint64_t directories = get(stub, opt + 108, 4);
  // The certificate table is the one directory given by file offset.
  if (directories > 4 && optsize >= 112 + 5 * 8 && get(stub, opt + 112 + 4 * 8 + 4, 4) != 0)
    damaged(f, "it is signed, and a signature would not hold for the program");
  const uint64_t table = opt + optsize;
  if (sections == 0 || !within(stub, table, sections * 40)) cut(f, "its section table runs past its end");
  const uint64_t last = table + (sections - 1) * 40;
  // The name fills the 8-byte field exactly, with no NUL, so all eight bytes are compared.
  if (stub.substr(last, 8) != std::string_view(".records", 8)) damaged(f, "its last section is not .records");
  const uint64_t vsize = get(stub, last + 8, 4), va = get(stub, last + 12, 4);
  const uint64_t raw = get(stub, last + 16, 4), rawat = get(stub, last + 20, 4);
  if (vsize != recordsmark.size() || raw < vsize) damaged(f, "its .records section is not a stub's");
  // The raw data must end exactly at the end of the file, since the output is cut after the mark
  // and anything further on would be lost.
  if (rawat + raw != stub.size()) {
    if (rawat + raw > stub.size()) cut(f, "its .records section runs past its end");
    damaged(f, "something follows its .records section");
  }
  if (stub.substr(rawat, vsize) != recordsmark) damaged(f, "its .records section's mark is not there");
  for (uint64_t i = 0; i + 1 < sections; i++) {
    const uint64_t at = table + i * 40;
    // The last entry in the table need not be the last in the image or the file, so both are
    // checked against the other sections.
    if (get(stub, at + 12, 4) >= va || get(stub, at + 20, 4) + get(stub, at + 16, 4) > rawat)
      damaged(f, "its .records section is not its last");
  }
  const place p = findplace(f, stub);
  if (p.end() > rawat) damaged(f, "its place for the records is not in the program's data");
  requiremost(f, stub, p, word, records.size());
  const std::string block = packed(records);
  const uint64_t newvsize = vsize + block.size();
  // The raw size is rounded up to the file alignment and the virtual size is not. For three
  // records newvsize is 106, and with a file alignment of 512 newraw is 512.
  const uint64_t newraw = (newvsize + filealign - 1) / filealign * filealign;
  std::string out;
  out.reserve(rawat + newraw);
  // Copies up to the end of the mark and leaves out the stub's own padding, which the records
  // replace; new zeros then fill up to newraw.
  out.append(stub.substr(0, rawat + vsize));
  out.append(block);
  out.append(rawat + newraw - out.size(), '\0');
  writeplace(out, p, word, records.size());
  put(out, last + 8, 4, newvsize);
  put(out, last + 16, 4, newraw);
  // The image size runs to the end of the grown section, rounded up to the section alignment.
  put(out, opt + 56, 4, (va + newvsize + sectionalign - 1) / sectionalign * sectionalign);
  // The size of initialized data changes by the difference in raw size. Should newraw be the
  // smaller, the subtraction wraps, but the low 32 bits that are written still come out right.
  put(out, opt + 8, 4, get(out, opt + 8, 4) + newraw - raw);
  // The image's checksum, as the linker writes it: the file's 16-bit words
  // summed with their carries, the checksum's own left out, plus its length.
  const size_t sumat = opt + 64;
  // Must come after the other writes, since the sum covers the whole file. Zeroing the field
  // leaves its old value out of the sum.
  put(out, sumat, 4, 0);
  uint64_t sum = 0;
  for (size_t i = 0; i + 1 < out.size(); i += 2) {
    sum += get(out, i, 2);
    // Folds the carry back in, so 0xffff + 2 = 0x10001 becomes 2.
    sum = (sum & 0xffff) + (sum >> 16);
  }
  if (out.size() % 2) sum += static_cast<unsigned char>(out.back());
  sum = (sum & 0xffff) + (sum >> 16);
  put(out, sumat, 4, sum + out.size());
  return out;
}

// A .COM: the image as loaded at 100h, the records' section last, so the
// records go at the file's end; the word of memory it needs grows with them.
std::string fillcom(std::string_view stub, const std::string& word,
                    const std::vector<std::string>& records) {
  const form f = form::com;
  if (stub.size() < recordsmark.size()) cut(f, "it is shorter than its records' mark");
  if (stub.size() + 0x100 > 0x10000) damaged(f, "it is bigger than a .COM");
  const place p = findplace(f, stub);
  if (stub.substr(stub.size() - recordsmark.size()) != recordsmark)
    cut(f, "it does not end in its records' mark");
  // The place holds the word's address as loaded. The image starts at 100h, so 100h is taken off
  // to get the offset in the file.
  const uint64_t memory = get(stub, p.memoryat(), 4);
  if (memory < 0x100 || !within(stub, memory - 0x100, 2))
    damaged(f, "its word of the memory it needs is not in it");
  requiremost(f, stub, p, word, records.size());
  const std::string block = packed(records);
  // Grows by whole 16-byte paragraphs, the unit of the memory word, so three records add 96 bytes
  // and 6 to the word.
  const uint64_t delta = (block.size() + 15) / 16 * 16;
  const uint64_t paragraphs = get(stub, memory - 0x100, 2) + delta / 16;
  // 0x1000 paragraphs are 64 KB. This is tested apart from the place's most, because the word also
  // counts the memory the stub needs for itself.
  if (paragraphs > 0x1000)
    throw limiterror(word + ": " + grouped(records.size()) + " records do not fit a .COM's 64 KB segment");
  std::string out(stub);
  out.append(block);
  out.append(delta - block.size(), '\0');
  writeplace(out, p, word, records.size());
  put(out, memory - 0x100, 2, paragraphs);
  return out;
}

// A DOS .EXE (dos_exe.ld): the records go between the 32-byte header and
// the segment of code and data, whose paragraph in the image the header's
// CS and SS give.
std::string fillexe(std::string_view stub, const std::string& word,
                    const std::vector<std::string>& records) {
  const form f = form::exe;
  if (stub.size() < 32) cut(f, "it is shorter than its header");
  if (stub.substr(0, 2) != "MZ") damaged(f, "it is not an MZ file");
  const uint64_t lastpage = get(stub, 2, 2), pages = get(stub, 4, 2);
  // The header must have no relocations, be two paragraphs (32 bytes) long, and have SS and CS at
  // 0. With no relocations, CS and SS are the segment values in the header to correct once the
  // code has moved.
  if (get(stub, 6, 2) != 0 || get(stub, 8, 2) != 2 || get(stub, 14, 2) != 0 || get(stub, 22, 2) != 0)
    damaged(f, "its header is not a stub's");
  if (lastpage >= 512 || pages == 0) damaged(f, "its header's size is not a file's");
  // The last page's byte count is 0 when that page is full. Three pages with 100 in the last give
  // 2 * 512 + 100 = 1124 bytes.
  const uint64_t size = (pages - 1) * 512 + (lastpage ? lastpage : 512);
  if (size > stub.size()) cut(f, "it is shorter than its header says");
  if (size < stub.size()) damaged(f, "it is longer than its header says");
  const place p = findplace(f, stub);
  requiremost(f, stub, p, word, records.size());
  const std::string block = packed(records);
  // Segments begin on paragraph boundaries, so the records are padded to whole paragraphs: 90
  // bytes take 6, and the code moves down by 96.
  const uint64_t paragraphs = (block.size() + 15) / 16;
  std::string out;
  out.reserve(stub.size() + paragraphs * 16);
  out.append(stub.substr(0, 32));
  out.append(block);
  out.append(paragraphs * 16 - block.size(), '\0');
  out.append(stub.substr(32));
  // The place lies after the inserted records, so its position moves with the code; the old one
  // would now point at other bytes.
  const place moved{static_cast<size_t>(p.at + paragraphs * 16), p.pointer};
  writeplace(out, moved, word, records.size());
  // The reverse of the size computed above: 1124 bytes give 100 and 3 pages, and 1024 give 0 and
  // 2.
  put(out, 2, 2, out.size() % 512);
  put(out, 4, 2, (out.size() + 511) / 512);
  // SS, and CS below it, were 0 and now skip the records. Offsets inside the segment stay as they
  // were.
  put(out, 14, 2, paragraphs);
  put(out, 22, 2, paragraphs);
  return out;
}

}  // namespace

std::string fillstub(form f, std::string_view stub, const std::string& word,
                     const std::vector<std::string>& records) {
  switch (f) {
    case form::elf: return fillelf(stub, word, records);
    case form::pe: return fillpe(stub, word, records);
    case form::com: return fillcom(stub, word, records);
    case form::exe: return fillexe(stub, word, records);
  }
  // The four forms return above, so this is reached only by a value that is none of them.
  return {};
}

unsigned long stubmost(form f, std::string_view stub) {
  // Checks the place but not the format's headers. It throws stuberror as findplace does, also for
  // a program whose place already has a count.
  return get(stub, findplace(f, stub).mostat(), 4);
}

}  // namespace fill
