/* Reference: the least a process can do to print the line, one write and one exit_group
   system call, no libc. */
        .section .rodata
line:   .ascii "The final value of A is 6\n"
        .equ line_size, . - line

        .text
        .globl _start
_start:
        mov     $1, %eax                /* write(1, line, line_size) */
        mov     $1, %edi
        lea     line(%rip), %rsi
        mov     $line_size, %edx
        syscall
        mov     $231, %eax              /* exit_group(0) */
        xor     %edi, %edi
        syscall

        .section .note.GNU-stack, "", @progbits
