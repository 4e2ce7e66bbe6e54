# Start-up of a DOS .EXE program (dos_exe.ld).  DOS loads the image just
# after the program's 256-byte PSP, gives it the extra memory its header
# asks for, and starts it with CS:IP and SS:SP from the header, in its one
# segment of code, data and stack, but with DS = ES = the PSP.  The
# compiler's 16-bit mode works with 32-bit registers, so the high half of
# ESP must be clear before any C++ code addresses the stack through it.
#
# DOS does not start the program at all without the memory it asks for, so
# there is nothing to check here.

	.code16gcc
	.section .text.start, "ax"
	.globl _start
_start:
	cld
	movw %ds, %ax		# the image, and the records at its start,
	addw $0x10, %ax		# begin 16 paragraphs after the PSP
	movw %cs, %bx
	movw %bx, %ds
	movw %bx, %es
	movw %ax, imagesegment
	movzwl %sp, %esp
	movl $__bss_start, %edi
	movl $__bss_end, %ecx
	subl %edi, %ecx
	xorl %eax, %eax
	rep stosb
	calll main
	movb $0x4c, %ah		# terminate with the status main returned in AL
	int $0x21

	.data
	.globl imagesegment
	.balign 2
imagesegment:			# the paragraph where the image begins
	.word 0

	.section .note.GNU-stack, "", @progbits
