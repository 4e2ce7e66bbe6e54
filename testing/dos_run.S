# What the DOS helpers share: the words of the command tail (KEYS.COM,
# LOWMEM.COM and the benchmark's TIMER.COM), and for those that run another
# program a file in place of a standard handle and the run itself.

	.code16
	.text

# Skips blanks at SI; DX is the start of the next word, which is ended with
# a 0, SI is left past it and AL is the byte that ended it.
	.globl word
word:
1:	lodsb
	cmp $' ', %al
	je 1b
	lea -1(%si), %dx
2:	lodsb
	cmp $' ', %al
	ja 2b
	movb $0, -1(%si)
	ret

# Puts the file named at DX in place of handle DI: opened for reading with
# AX = 3D00h, made anew with AX = 3C00h.  CF on failure.
	.globl redirect
redirect:
	xor %cx, %cx
	int $0x21
	jc 1f
	mov %ax, %bx
	mov %di, %cx
	mov $0x46, %ah
	int $0x21
	jc 1f
	mov $0x3e, %ah
	int $0x21
	clc
1:	ret

# Runs the program named at DX with an empty command tail and the PSP's two
# FCBs.  DOS keeps none of the registers but CS and IP: DS, ES and SS:SP
# come back here.  CF on failure.
	.globl run
run:
	mov %cs, tail + 2
	mov %cs, fcb1 + 2
	mov %cs, fcb2 + 2
	mov %sp, savedsp
	mov $params, %bx
	mov $0x4b00, %ax
	int $0x21
	mov %cs, %dx
	mov %dx, %ds
	mov %dx, %es
	mov %dx, %ss
	mov savedsp, %sp
	ret

	.data
savedsp:
	.word 0
params:				# for EXEC
	.word 0			# a copy of this program's environment
tail:
	.word emptytail, 0
fcb1:
	.word 0x5c, 0		# the PSP's two FCBs
fcb2:
	.word 0x6c, 0
emptytail:
	.byte 0, 0x0d

	.section .note.GNU-stack, "", @progbits
