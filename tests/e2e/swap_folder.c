/* Swaps two entries of one folder with each other, over and over, as another user who owns both
 * (a folder and a link of theirs in a shared folder) can: each exchange is one atomic step of the
 * system, so that at any moment one name is the folder and the other the link. Ends when the
 * file STOP exists (looked at every 256 exchanges).
 *   swap_folder FOLDER NAME OTHER STOP */
#define _GNU_SOURCE
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

int main(int argc, char **argv)
{
    if (argc != 5) {
        fprintf(stderr, "usage: swap_folder FOLDER NAME OTHER STOP\n");
        return 2;
    }
    const int folder = open(argv[1], O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
        perror(argv[1]);
        return 1;
    }
    unsigned long swaps = 0;
    for (;;) {
        if (renameat2(folder, argv[2], folder, argv[3], RENAME_EXCHANGE) != 0) {
            perror("renameat2");
            return 1;
        }
        if ((++swaps & 255) == 0 && access(argv[4], F_OK) == 0)
            break;
    }
    printf("%lu exchanges\n", swaps);
    return 0;
}
