# Start-up of the DOS .COM program.  DOS loads the image at offset 100h with
# CS = DS = ES = SS and SP = FFFEh, and gives the program the largest free
# block of memory, which is the whole 64 KB segment or, when memory is
# short, less.  The compiler's 16-bit mode works with 32-bit registers, so
# the high half of ESP must be clear before any C++ code addresses the stack
# through it.

	.code16gcc
	.section .text.start, "ax"
	.globl _start
_start:
	cld
	# The PSP's word at offset 2 is the segment just past the memory DOS gave
	# the program.  With less than 64 KB, SP points past that memory, so
	# nothing may touch the stack before this check.
	movw 2, %ax
	movw %cs, %dx
	subw %dx, %ax
	cmpw memoryparagraphs, %ax
	jb toolittle
	cmpw $0x1000, %ax
	jae 1f
	shlw $4, %ax		# the stack at the top of the memory there is
	movw %ax, %sp
1:	movzwl %sp, %esp
	movl $__bss_start, %edi
	movl $__bss_end, %ecx
	subl %edi, %ecx
	xorl %eax, %eax
	rep stosb
	calll main
	movb $0x4c, %ah		# terminate with the status main returned in AL
	int $0x21

# Too little memory: say how much the program needs, on standard error, and
# end with status 1.  The stack goes into the PSP's command tail, which is
# the program's own however little memory it has.
toolittle:
	movl $0x100, %esp
	movw $short, %dx
	movw $shortlength, %cx
	call say
	movw memoryparagraphs, %ax
	movzwl %ax, %eax
	shll $4, %eax		# bytes, written in decimal
	movl $10, %ecx
	movw $needend, %di
2:	xorl %edx, %edx
	divl %ecx
	addb $'0', %dl
	decw %di
	movb %dl, (%di)
	testl %eax, %eax
	jnz 2b
	movw %di, %dx
	movw $needend, %cx
	subw %di, %cx
	call say
	movw $bytes, %dx
	movw $byteslength, %cx
	call say
	movw $0x4c01, %ax
	int $0x21

# Writes CX bytes at DX to standard error.
say:
	movw $0x4000, %ax
	movw $2, %bx
	int $0x21
	ret

	.section .data
# What the program needs, from its link script; a word of data rather than
# an immediate, so that listing-edition can set it for the records it
# writes into a stub (console/records_filled.cc).
	.globl memoryparagraphs
	.balign 2
memoryparagraphs:
	.word __memory_paragraphs
short:
	.ascii "Not enough memory: this program needs "
	shortlength = . - short
	.ascii "00000"
needend:
bytes:
	.ascii " bytes.\r\n"
	byteslength = . - bytes

	.section .note.GNU-stack, "", @progbits
