# KEYS.COM FILE: a test helper that types keys at the DOS console, so that a
# program's console input (its line input and single keys) can be tested in
# an emulator that takes no keys from outside.  FILE holds the keys as 16-bit
# words the way INT 16h returns them: the character in the low byte, the scan
# code in the high byte (0 or E0h as the character of an extended key).
#
# The BIOS keyboard buffer holds only 15 keys, so KEYS.COM stays resident
# and hooks INT 16h: whenever a program asks for a key and the buffer is
# empty, it stores the next keys of FILE with INT 16h function 05h, as if
# they had just been typed.  A later run finds the resident copy and gives it
# the keys of its own FILE instead; keys left over from before are dropped.
#
# KEYS.COM FILE COM1 also sends a byte 01h out of COM1 each time a program
# waits for a key (INT 16h function 00h or 10h), before it gets the key:
# for a test at the other end of the serial line that checks what the
# program had sent there before it waited.

	.code16
	maxkeys = 8192

	.section .text.start, "ax"
	.globl _start
_start:
	jmp install

# The resident part.  A later run recognises it by this text, found at the
# same offset in the segment that INT 16h points to.
signature:
	.ascii "KEYS.COM"
oldint16:
	.word 0, 0		# offset, segment
keycount:
	.word 0
keynext:
	.word 0
announce:
	.byte 0			# send 01h out of COM1 at each wait for a key

# The hook: functions 00h, 01h, 10h and 11h read or look for a key.
int16:
	cmp $0x01, %ah
	jbe refill
	cmp $0x10, %ah
	je refill
	cmp $0x11, %ah
	jne chain
refill:
	test $0xef, %ah		# 00h or 10h: a wait for a key
	jnz 3f
	cmpb $0, %cs:announce
	je 3f
	push %ax
	push %dx
	mov $0x0101, %ax	# INT 14h 01h: send 01h out of COM1
	xor %dx, %dx
	int $0x14
	pop %dx
	pop %ax
3:	push %ax
	push %cx
	push %si
	push %ds
	mov $0x40, %ax		# the BIOS data area: buffer head and tail
	mov %ax, %ds
	mov 0x1a, %ax
	cmp 0x1c, %ax
	jne 2f			# keys still waiting there
1:	mov %cs:keynext, %si
	cmp %cs:keycount, %si
	jae 2f
	shl $1, %si
	mov %cs:keys(%si), %cx
	mov $0x05, %ah		# store the key CH:CL in the buffer
	pushf
	lcall *%cs:oldint16
	test %al, %al
	jnz 2f			# the buffer is full
	incw %cs:keynext
	jmp 1b
2:	pop %ds
	pop %si
	pop %cx
	pop %ax
chain:
	ljmp *%cs:oldint16

# The rest runs once, at start.
install:
	# The file name is the first word of the command tail (dos_run.S);
	# AL is the byte that ended it.
	mov $0x81, %si
	call word
	xor %bl, %bl		# a second word (COM1): announce the waits
	cmp $' ', %al
	jne 6f
5:	lodsb
	cmp $' ', %al
	je 5b
	cmp $0x0d, %al
	je 6f
	inc %bl
6:	mov %bl, announce

	mov $0x3516, %ax	# ES:BX = the INT 16h handler
	int $0x21
	mov %bx, oldint16
	mov %es, oldint16+2
	mov $signature, %si
	mov %si, %di
	mov $8, %cx
	repe cmpsb
	je 3f			# resident already: ES is its segment
	push %cs
	pop %es
3:
	mov $0x3d00, %ax	# open FILE for reading
	int $0x21
	jc failed
	mov %ax, %bx
	push %ds		# read it into the key table at ES:keys
	push %es
	pop %ds
	mov $keys, %dx
	mov $2 * maxkeys + 1, %cx
	mov $0x3f, %ah
	int $0x21
	pop %ds
	jc failed
	cmp $2 * maxkeys, %ax
	ja failed
	shr $1, %ax
	mov %ax, %es:keycount
	movw $0, %es:keynext
	mov announce, %al
	mov %al, %es:announce
	mov $0x3e, %ah
	int $0x21

	push %ds		# drop the keys waiting in the buffer
	mov $0x40, %ax
	mov %ax, %ds
	cli
	mov 0x1a, %ax
	mov %ax, 0x1c
	sti
	pop %ds

	mov %es, %ax
	mov %cs, %dx
	cmp %ax, %dx
	je 4f
	mov $0x4c00, %ax	# the resident copy has them: done
	int $0x21

4:	mov $0x2516, %ax	# hook INT 16h and stay resident
	mov $int16, %dx
	int $0x21
	mov $__memory_paragraphs, %dx
	mov $0x3100, %ax
	int $0x21

failed:
	mov $message, %dx
	mov $0x09, %ah
	int $0x21
	mov $0x4c01, %ax
	int $0x21

	.section .rodata
message:
	.ascii "KEYS.COM: cannot read the key file, or it holds over 8192 keys\r\n$"

	.section .bss
	.balign 2
keys:
	.skip 2 * maxkeys + 2

	.section .note.GNU-stack, "", @progbits
