/*
 * Runs PdfPage::render on the calling thread while a watcher thread waits up to
 * PdfPage::DeadlineMs for the done flag. If the render finishes first, done is set under the
 * mutex, the watcher is woken and joined, and the result is returned. If the deadline passes
 * first, the watcher writes a notice and ends the process with status 0.
 */
#include "pdf_within_deadline.h"

#include "formats/pdf_page.h"
#include "pdfrender/pdf_render.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

PictureResult::Result renderPdfWithinDeadline(QByteArrayView file, double screenRatio)
{
    std::mutex mutex;
    std::condition_variable doneChanged;
    bool done = false;
    std::thread watch([&] {
        std::unique_lock lock(mutex);
        // The predicate covers a wakeup with no notify, and a notify sent before the wait began.
        // wait_for returns true once done is set, and false only when the deadline passes with
        // done still false.
        if (doneChanged.wait_for(lock, std::chrono::milliseconds(PdfPage::DeadlineMs), [&] { return done; }))
            return;
        std::fprintf(stderr,
                     "fuzz_picture: Qt PDF is still busy on an input of %lld bytes after %d s, when the program "
                     "stops its PDF helper and refuses the file; the run ends here, without a failure.\n",
                     static_cast<long long>(file.size()), PdfPage::DeadlineMs / 1000);
        std::fflush(stderr);
        // The render cannot be stopped, and a normal exit would wait on it.
        std::_Exit(0);
    });
    PictureResult::Result result = PdfPage::render(file, screenRatio);
    {
        // done is set under the mutex so that the watcher cannot check the predicate and then
        // sleep past this change.
        const std::lock_guard lock(mutex);
        done = true;
    }
    doneChanged.notify_one();
    watch.join();
    return result;
}
