# The yardstick for the DOS programs' speed: the same session as theirs on
# redirected input, written as a plain 16-bit assembly program, over the
# same records, packed, and texts (linked in from the DOS build).  Its scan
# is the string instructions over all the records at once, REPNE SCASB for
# the query's first byte and REPE CMPSB for the rest, a match past a
# record's end rejected; each row is composed and written with one DOS call.
# It reads its input 1 KB at a time, as the programs do from a file.
#
# Built as a .COM beside KOLT.COM's records, or with FAR_RECORDS as an .EXE
# whose records lie in segments of their own, from the image's start;
# EDITION names the listing.  Its main is called by the programs' start-up.

	.code16
	width = 30
	windowrecords = 2184		# 65,520 bytes: a whole number of paragraphs
	windowparagraphs = windowrecords * width / 16

	.text
	.globl main
main:
	pushl %ebp
	pushl %esi
	pushl %edi
	pushl %ebx
#ifdef FAR_RECORDS
	mov imagesegment, %ax
	mov %ax, base
#else
	mov %ds, base
	movw $dosrecords, baseoffset
#endif
	mov $bannerhead, %si
	call puttext
	mov EDITION, %si		# its exchange word
	call puttext
	mov $bannertail, %si
	call puttext
prompt:
	mov $prompttext, %si
	call puttext
	call getline
	jcxz bye
	mov %cx, querylength
	mov $tablehead, %si
	call puttext
	xor %ax, %ax			# the record to scan from
	mov %ax, from
scan:
	call nextmatch
	cmp EDITION + 8, %ax
	jae foot
	push %ax
	call putrow
	call getbyte
	pop %bx
	cmp $27, %ax
	je foot
	cmp $-1, %ax
	je foot
	inc %bx
	mov %bx, from
	jmp scan
foot:
	mov $tablefoot, %si
	call puttext
	jmp prompt
bye:
	mov $farewell, %si
	call puttext
	popl %ebx
	popl %edi
	popl %esi
	popl %ebp
	xorl %eax, %eax
	retl

# AX = the first record from `from` on that holds the query, or the count.
nextmatch:
	mov from, %ax
1:	cmp EDITION + 8, %ax
	jae 9f
	xor %dx, %dx			# the window of record AX, and its end in BP
	mov $windowrecords, %bx
	div %bx
	mov %ax, %bp
	imul $windowparagraphs, %ax
	add base, %ax
	mov %ax, %es
	mov %dx, %ax			# the place of `from` in the window
	imul $width, %ax
	add baseoffset, %ax
	mov %ax, %di
	mov %ax, windowstart
	inc %bp
	imul $windowrecords, %bp
	cmp EDITION + 8, %bp
	jbe 2f
	mov EDITION + 8, %bp
2:	mov %bp, %cx			# the bytes up to the window's end
	sub from, %cx
	imul $width, %cx
	sub querylength, %cx		# the places a match may begin at
	inc %cx
	mov $query, %bx
3:	movb (%bx), %al
	jcxz 5f
	repne scasb
	jne 5f
	push %di
	push %cx
	lea 1(%bx), %si
	mov querylength, %cx
	dec %cx
	repe cmpsb
	pop %cx
	pop %di
	jne 3b
	mov %di, %ax			# within one record?
	dec %ax
	sub windowstart, %ax
	xor %dx, %dx
	mov $width, %si
	div %si
	add querylength, %dx
	cmp $width, %dx
	ja 3b
	add from, %ax
	jmp 9f
5:	mov %bp, from			# on from the next window
	mov %bp, %ax
	jmp 1b
9:	push %ds
	pop %es
	ret

# Writes the row of record AX with one DOS call.
putrow:
	xor %dx, %dx			# the record's window and place, as above
	mov $windowrecords, %bx
	div %bx
	imul $windowparagraphs, %ax
	add base, %ax
	imul $width, %dx
	mov %dx, %si
	add baseoffset, %si
	push %ds
	mov $row + 1, %di
	mov %ax, %ds
	mov $25, %cx
	rep movsb
	add $3, %di
	mov $5, %cx
	rep movsb
	pop %ds
	mov $row, %dx
	mov $rowend - row, %cx
	jmp write

# Writes the NUL-ended text at SI, each line end as CR LF, with one call.
puttext:
	mov $out, %di
1:	lodsb
	test %al, %al
	jz 2f
	cmp $'\n', %al
	jne 3f
	movb $'\r', (%di)
	inc %di
3:	stosb
	jmp 1b
2:	mov $out, %dx
	mov %di, %cx
	sub %dx, %cx
write:
	mov $1, %bx
	mov $0x40, %ah
	int $0x21
	ret

# AX = the next byte of input, or -1 at its end.
getbyte:
	mov inpos, %bx
	cmp inlength, %bx
	jb 1f
	mov $0x3f00, %ax
	xor %bx, %bx
	mov $1024, %cx
	mov $in, %dx
	int $0x21
	mov %ax, inlength
	xor %bx, %bx
	mov %bx, inpos
	test %ax, %ax
	jnz 1f
	mov $-1, %ax
	ret
1:	movzbw in(%bx), %ax
	inc %bx
	mov %bx, inpos
	ret

# Reads a line into the query, upper case, and CX = its length (31 for one
# too long to match; 0 for an empty line or the end of input).
getline:
	xor %cx, %cx
1:	push %cx
	call getbyte
	pop %cx
	cmp $-1, %ax
	je 3f
	cmp $'\n', %al
	je 3f
	cmp $31, %cx
	jae 1b
	cmp $'a', %al
	jb 2f
	cmp $'z', %al
	ja 2f
	sub $'a' - 'A', %al
2:	mov %cx, %bx
	mov %al, query(%bx)
	inc %cx
	jmp 1b
3:	jcxz 4f
	mov %cx, %bx
	cmpb $'\r', query - 1(%bx)
	jne 4f
	dec %cx
4:	ret

	.data
base:				# the records' segment and offset
	.word 0
baseoffset:
	.word 0
row:
	.byte 0xba
	.skip 25
	.byte ' ', 0xba, ' '
	.skip 5
	.byte 0xba, '\r', '\n'
rowend:

	.bss
from:
	.skip 2
querylength:
	.skip 2
windowstart:
	.skip 2
inpos:
	.skip 2
inlength:
	.skip 2
query:
	.skip 32
in:
	.skip 1024
out:
	.skip 1024

	.section .note.GNU-stack, "", @progbits
