# The DOS programs' scan (console/scan.h): the string instructions over the
# records where the program keeps them, packed, in place.  REPNE SCASB finds
# the query's first byte, REPE CMPSB compares the rest, and only a whole
# match is checked to lie within one record, so a miss costs one string
# step a byte.
#
#   int scanrecords(unsigned segment, unsigned offset, unsigned bytes,
#                   const char* query, unsigned n)
#
# searches the records from segment:offset on, `bytes` of them (whole
# records, at most 64 KB - 16), for the query of n bytes (1 to 30) in the
# program's own segment, and returns the index of the first record that
# holds it, counted from offset, or -1.  Called as the compiler's 16-bit
# code calls: 32-bit arguments on the stack, a 32-bit return address.

	.code16
	.text
	.globl scanrecords
scanrecords:
	pushl %ebp
	movl %esp, %ebp
	pushl %esi
	pushl %edi
	pushl %ebx
	push %es
	movw 8(%bp), %es
	movw 12(%bp), %di
	movw 16(%bp), %cx
	movw 24(%bp), %dx	# n
	subw %dx, %cx		# the places a match may begin at
	incw %cx
	movw 20(%bp), %bx	# the query
next:
	movb (%bx), %al
	jcxz miss
	repne scasb		# ES:DI is past the first byte found
	jne miss
	pushw %di
	pushw %cx
	leaw 1(%bx), %si
	movw %dx, %cx
	decw %cx
	repe cmpsb		# with CX 0 the flags stay those of the find
	popw %cx
	popw %di
	jne next
	movw %di, %ax		# a match: within its record?
	decw %ax
	subw 12(%bp), %ax
	pushw %dx
	xorw %dx, %dx
	movw $30, %si
	divw %si		# AX the record, DX the place in it
	movw %dx, %si
	popw %dx
	addw %dx, %si
	cmpw $30, %si
	ja next
	movzwl %ax, %eax
	jmp done
miss:
	movl $-1, %eax
done:
	pop %es
	popl %ebx
	popl %edi
	popl %esi
	popl %ebp
	retl

	.section .note.GNU-stack, "", @progbits
