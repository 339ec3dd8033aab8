/* Preloaded into the program for the end-to-end tests: the first time the program gets ready to
 * run the screenshot tool (it makes the in-memory file for the tool's standard error), it sends
 * itself SIGTERM, as a logout or a `kill` landing at that moment would. The signal then comes
 * after the program last looked for one and before the tool has started.
 *   LD_PRELOAD=signal_at_tool_start.so vantrel */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <signal.h>
#include <string.h>
#include <sys/mman.h>

int memfd_create(const char *name, unsigned int flags)
{
    static int sent;
    int (*real)(const char *, unsigned int) = (int (*)(const char *, unsigned int))dlsym(RTLD_NEXT, "memfd_create");
    if (!sent && name != NULL && strcmp(name, "vantrel-stderr") == 0) {
        sent = 1;
        raise(SIGTERM);
    }
    return real(name, flags);
}
