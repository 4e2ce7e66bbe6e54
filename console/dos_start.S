# Start-up of the DOS .COM program.  DOS loads the image at offset 100h with
# CS = DS = ES = SS and the stack at the top of the 64 KB segment.  The
# compiler's 16-bit mode works with 32-bit registers, so the high half of ESP
# must be clear before any C++ code addresses the stack through it.

	.code16gcc
	.section .text.start, "ax"
	.globl _start
_start:
	cld
	movzwl %sp, %esp
	movl $__bss_start, %edi
	movl $__bss_end, %ecx
	subl %edi, %ecx
	xorl %eax, %eax
	rep stosb
	calll main
	movb $0x4c, %ah		# terminate with the status main returned in AL
	int $0x21

	.section .note.GNU-stack, "", @progbits
