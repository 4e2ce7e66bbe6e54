/* A flat .COM image: everything in one 64 KB segment, loaded at 100h.  The
   start-up code comes first, since DOS jumps to the image's first byte. */

OUTPUT_FORMAT(elf32-i386)
ENTRY(_start)

STACK_SIZE = 0x800;

SECTIONS {
  . = 0x100;
  .text : { *(.text.start) *(.text .text.*) }
  .rodata : { *(.rodata .rodata.*) }
  .data : { *(.data .data.*) }
  .init_array : { *(.init_array .init_array.* .ctors .ctors.*) }
  __bss_start = .;
  .bss (NOLOAD) : { *(.bss .bss.* COMMON) }
  __bss_end = .;
  /* A stub's records (console/records_filled.cc) come last, after its
     zeroed data, which its file then holds: listing-edition writes them
     at the file's end.  Other programs have none. */
  .records : { KEEP(*(.records)) }
  __image_end = .;
  /* What the program needs of its segment, in 16-byte paragraphs counted
     from the start of its PSP: the image, its buffers and its stack.  The
     start-up checks that DOS gave it this much. */
  __memory_paragraphs = (__image_end + STACK_SIZE + 15) / 16;
  /DISCARD/ : { *(.comment) *(.note .note.*) *(.eh_frame .eh_frame_hdr) }
}

ASSERT(SIZEOF(.init_array) == 0,
       "the program has static constructors, which a .COM would not run")
ASSERT(__image_end + STACK_SIZE <= 0xFFFE,
       "the program does not fit a .COM with room for its 2 KB stack")
