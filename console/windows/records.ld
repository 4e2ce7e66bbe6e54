/* The stub's records (console/records_filled.cc) in the last section of
   the image, after the base relocations (the records hold no address that
   would need one): listing-edition grows it at the file's end.  Added to
   the linker's own script. */
SECTIONS {
  .records BLOCK(__section_alignment__) : { KEEP(*(.records)) }
}
INSERT AFTER .reloc;
