/* Preloaded into the program for the end-to-end tests: holds a turn of the picture at its start
 * for as long as the test keeps a gate closed, so that what the test does meanwhile (a question
 * of the session, a signal) happens while the turn runs, however fast the machine turns. The
 * gate is the file named by VANTREL_TURN_GATE: while it exists, the turn's worker thread waits
 * as it starts, before it has touched the picture, after making the file's name + ".held". The
 * worker is known by the name that the program gives it, which it sets on itself as it starts.
 *   VANTREL_TURN_GATE=/path/gate LD_PRELOAD=turn_gate.so vantrel */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/prctl.h>
#include <time.h>
#include <unistd.h>

static void waitAtTheGate(void)
{
    const char *gate = getenv("VANTREL_TURN_GATE");
    if (gate == NULL || access(gate, F_OK) != 0)
        return;
    char held[4096];
    snprintf(held, sizeof held, "%s.held", gate);
    int fd = open(held, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0)
        close(fd);
    const struct timespec step = {0, 10 * 1000 * 1000};
    while (access(gate, F_OK) == 0)
        nanosleep(&step, NULL);
}

int prctl(int option, ...)
{
    va_list args;
    va_start(args, option);
    unsigned long a2 = va_arg(args, unsigned long);
    unsigned long a3 = va_arg(args, unsigned long);
    unsigned long a4 = va_arg(args, unsigned long);
    unsigned long a5 = va_arg(args, unsigned long);
    va_end(args);
    int (*real)(int, ...) = (int (*)(int, ...))dlsym(RTLD_NEXT, "prctl");
    int result = real(option, a2, a3, a4, a5);
    if (option == PR_SET_NAME && a2 != 0 && strcmp((const char *)a2, "ThreadPivotImg") == 0)
        waitAtTheGate();
    return result;
}
