/* The stub's records (console/records_filled.cc) in a segment of their own,
   the last the program loads, a page past its zeroed data: listing-edition
   grows it in the file without moving anything the program addresses.
   Added to the linker's own script. */
SECTIONS {
  . = ALIGN(CONSTANT(MAXPAGESIZE)) + CONSTANT(MAXPAGESIZE);
  .records : { KEEP(*(.records)) }
}
INSERT AFTER .bss;
