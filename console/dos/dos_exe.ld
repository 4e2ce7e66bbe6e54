/* A DOS .EXE (MZ) image, for an edition whose listing is too big for a .COM:

     header    32 bytes: the MZ header, written here from the layout below
     records   the listing's records, packed, from the image's first byte
     near      one segment (CS = DS = ES = SS) of code, texts and data, then
               beyond the end of the file its zeroed data (.bss) and stack

   The records come first so that the near segment's zeroed data and stack
   lie past the end of the file: DOS gives them as the header's extra
   memory, and the file holds no zeros for them.  Least and most extra
   memory are the same, so DOS gives the program what it needs and no more.
   No segment is fixed at link time: the header's CS and SS count from where
   DOS loads the image, and the program finds its records from its PSP
   (dos_start_exe.S), so there is no relocation table.

   The build passes MEMORY_LIMIT, the conventional memory an .EXE may take,
   and NEAR_ROOM, what it keeps of that for the near segment; the rest is
   for records, which is how it states the largest listing that fits. */

OUTPUT_FORMAT(elf32-i386)
ENTRY(_start)

STACK_SIZE = 0x800;
HEADER_SIZE = 0x20;
PSP_SIZE = 0x100;

SECTIONS {
  .header 0 : AT(0) {
    SHORT(0x5A4D)                       /* "MZ" */
    SHORT(__file_size % 512)            /* bytes in the last 512-byte page */
    SHORT((__file_size + 511) / 512)    /* 512-byte pages in the file */
    SHORT(0)                            /* relocations */
    SHORT(HEADER_SIZE / 16)             /* header size in paragraphs */
    SHORT(__extra_paragraphs)           /* extra memory: at least */
    SHORT(__extra_paragraphs)           /* and at most */
    SHORT(__near_paragraph)             /* SS, from the image's start */
    SHORT(__stack_top)                  /* SP */
    SHORT(0)                            /* checksum, unused */
    SHORT(_start)                       /* IP */
    SHORT(__near_paragraph)             /* CS, from the image's start */
    SHORT(0x1C)                         /* where relocations would be */
    SHORT(0)                            /* overlay number */
    . = HEADER_SIZE;
  }
  .farrecords 0 : AT(HEADER_SIZE) { *(.farrecords) }
  __near_paragraph = (SIZEOF(.farrecords) + 15) / 16;

  /* Each near section is loaded at its offset in the segment from where
     the segment begins in the file, whatever its alignment. */
  NEAR_LOAD = HEADER_SIZE + __near_paragraph * 16;
  .text 0 : AT(NEAR_LOAD) { *(.text.start) *(.text .text.*) }
  .rodata : AT(NEAR_LOAD + ADDR(.rodata)) { *(.rodata .rodata.*) }
  .data : AT(NEAR_LOAD + ADDR(.data)) { *(.data .data.*) }
  .init_array : AT(NEAR_LOAD + ADDR(.init_array)) {
    *(.init_array .init_array.* .ctors .ctors.*)
  }
  __near_file_end = .;
  __bss_start = .;
  .bss (NOLOAD) : { *(.bss .bss.* COMMON) }
  __bss_end = .;
  __stack_top = ALIGN(__bss_end, 16) + STACK_SIZE;
  /DISCARD/ : { *(.comment) *(.note .note.*) *(.eh_frame .eh_frame_hdr) }
}

__file_size = NEAR_LOAD + __near_file_end;
/* DOS loads the file's image in whole paragraphs; the extra memory is the
   rest of the near segment up to the stack's top. */
__extra_paragraphs = (__stack_top + 15) / 16 - (__near_file_end + 15) / 16;
/* What the program takes of conventional memory: its PSP, the image as DOS
   loads it (in whole paragraphs) and the extra memory. */
__memory_needed = PSP_SIZE + NEAR_LOAD - HEADER_SIZE + ALIGN(__stack_top, 16);

ASSERT(LOADADDR(.farrecords) == HEADER_SIZE,
       "the records must begin the image, where the program looks for them")
ASSERT(SIZEOF(.init_array) == 0,
       "the program has static constructors, which an .EXE would not run")
ASSERT(PSP_SIZE + ALIGN(__stack_top, 16) + 16 <= NEAR_ROOM,
       "the code, data and stack outgrow the room an .EXE keeps for them")
ASSERT(__memory_needed <= MEMORY_LIMIT,
       "the listing is too big for a DOS program: it does not fit in conventional memory")
