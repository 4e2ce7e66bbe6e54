# LOWMEM.COM PARAGRAPHS ERRFILE PROGRAM: a test helper that runs PROGRAM
# (a .COM or .EXE) with exactly PARAGRAPHS (decimal, 16 bytes each) of
# memory for it and its standard error in the file ERRFILE, and ends with
# PROGRAM's exit status.  Standard input and output are passed on as they
# are.
#
# To run a program DOS first takes a copy of the environment, from the
# lowest free block that holds it, and then gives the program the largest
# free block.  So two blocks are left free, apart: a small one below for
# the environment, a little bigger than this program's own copy of the same
# strings, and one of PARAGRAPHS for the program.  All other memory is
# taken until the program has ended, by this program, so that DOS frees it
# then.

	.code16
	.section .text.start, "ax"
	.globl _start
_start:
	cld
	mov $__memory_paragraphs, %bx	# keep only what this program needs
	mov %bx, %ax
	shl $4, %ax
	mov %ax, %sp
	mov $0x4a, %ah
	int $0x21
	jc failed

	mov $0x81, %si		# the command tail
	call word
	xor %bx, %bx		# PARAGRAPHS, from decimal
	push %si
	mov %dx, %si
1:	lodsb
	sub $'0', %al
	jb 2f
	imul $10, %bx
	cbw
	add %ax, %bx
	jmp 1b
2:	pop %si
	mov %bx, paragraphs
	call word
	mov %dx, errfile
	call word
	mov %dx, program

	call largest		# the largest free block, and then all the others
	call allocate
	mov %ax, envblock
	call takeall

	mov 0x2c, %ax		# the environment's block: the first one cut down
	dec %ax			# to the size of this program's own environment
	mov %ax, %es		# (from its block's header), and a little more,
	mov %es:3, %bx		# so that the rest of it is free
	add $4, %bx
	mov envblock, %es
	mov $0x4a, %ah
	int $0x21
	jc failed
	push %cs
	pop %es
	mov $1, %bx		# out of that rest, one block kept between
	call allocate
	mov paragraphs, %bx	# and the program's block
	call allocate
	mov %ax, programblock
	call takeall

	mov envblock, %es	# free the two
	mov $0x49, %ah
	int $0x21
	jc failed
	mov programblock, %es
	mov $0x49, %ah
	int $0x21
	jc failed
	push %cs
	pop %es

	mov $0x3c00, %ax	# standard error to ERRFILE
	mov errfile, %dx
	mov $2, %di
	call redirect
	jc failed

	mov program, %dx	# run PROGRAM
	call run
	jc failed
	mov $0x4d, %ah		# its exit status in AL
	int $0x21
	mov $0x4c, %ah
	int $0x21

failed:
	mov $message, %dx
	mov $0x09, %ah
	int $0x21
	mov $0x4cff, %ax
	int $0x21

# Takes a block of BX paragraphs; AX is its segment.
allocate:
	mov $0x48, %ah
	int $0x21
	jc failed
	ret

# BX is the size of the largest free block, which this fails to take.
largest:
	mov $0x48, %ah
	mov $0xffff, %bx
	int $0x21
	ret

# Takes every free block there is.
takeall:
	call largest
	test %bx, %bx
	jz 1f
	call allocate
	jmp takeall
1:	ret

	.section .data
paragraphs:
	.word 0
envblock:
	.word 0
programblock:
	.word 0
errfile:
	.word 0
program:
	.word 0
message:
	.ascii "LOWMEM.COM: cannot run the program with that little memory\r\n$"

	.section .note.GNU-stack, "", @progbits
