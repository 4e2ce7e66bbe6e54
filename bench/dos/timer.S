# TIMER.COM IN OUT PROGRAM: runs PROGRAM (a .COM or .EXE) with standard
# input from the file IN and standard output into the file OUT, and writes
# on its own standard output the time PROGRAM took, in ticks of the timer
# chip (1,193,182 a second), as a decimal number and CR LF.  In DOSBox at a
# fixed cycle count that time is a count of the instructions run, so the
# figures of two programs compare what each does, not how busy the machine
# that runs DOSBox is.
#
# The timer chip's counter 0 is set to count down once per BIOS tick (mode
# 2, the full 65,536), so a time is the BIOS tick count and the counter
# read together.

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

	mov $0x81, %si		# the command tail: IN, OUT, PROGRAM
	call word
	mov %dx, infile
	call word
	mov %dx, outfile
	call word
	mov %dx, program

	mov $0x3d00, %ax	# standard input from IN
	mov infile, %dx
	xor %di, %di
	call redirect
	jc failed
	mov $1, %bx		# standard output kept for the time
	mov $0x45, %ah
	int $0x21
	jc failed
	mov %ax, savedout
	mov $0x3c00, %ax	# standard output into OUT
	mov outfile, %dx
	mov $1, %di
	call redirect
	jc failed

	cli			# counter 0: mode 2, from 65,536
	mov $0x34, %al
	out %al, $0x43
	xor %al, %al
	out %al, $0x40
	out %al, $0x40
	sti
	call now
	movl %eax, start

	mov program, %dx	# run PROGRAM
	call run
	jc failed
	call now
	subl start, %eax
	movl %eax, start

	mov savedout, %bx	# standard output back
	mov $1, %cx
	mov $0x46, %ah
	int $0x21
	movl start, %eax	# the time, in decimal
	movl $10, %ecx
	mov $digitsend, %di
1:	xorl %edx, %edx
	divl %ecx
	addb $'0', %dl
	dec %di
	movb %dl, (%di)
	testl %eax, %eax
	jnz 1b
	mov %di, %dx
	mov $digitsend + 2, %cx
	sub %di, %cx
	mov $1, %bx
	mov $0x40, %ah
	int $0x21
	mov $0x4c00, %ax
	int $0x21

failed:
	mov $message, %dx
	mov $0x09, %ah
	int $0x21
	mov $0x4c01, %ax
	int $0x21

# EAX = the BIOS ticks since midnight times 65,536 and the counter's ticks
# since the last of them.
now:
	push %ds
	cli
	xor %al, %al		# latch counter 0
	out %al, $0x43
	in $0x40, %al
	mov %al, %cl
	in $0x40, %al
	mov %al, %ch
	mov $0x40, %ax
	mov %ax, %ds
	movw 0x6c, %dx
	neg %cx			# counting down from 65,536
	# A tick the BIOS has not yet counted, the counter past it already.
	mov $0x0a, %al		# the interrupt controller's requests
	out %al, $0x20
	in $0x20, %al
	test $1, %al
	jz 1f
	cmp $0x8000, %cx
	jae 1f
	inc %dx
1:	sti
	pop %ds
	mov %dx, %ax
	shl $16, %eax
	mov %cx, %ax
	ret

	.section .data
infile:
	.word 0
outfile:
	.word 0
program:
	.word 0
savedout:
	.word 0
start:
	.long 0
digits:
	.ascii "0000000000"
digitsend:
	.ascii "\r\n"
message:
	.ascii "TIMER.COM: cannot run the program\r\n$"

	.section .note.GNU-stack, "", @progbits
