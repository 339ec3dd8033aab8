#pragma once
#include "formats/picture_result.h"

#include <QByteArrayView>

// The first page of a PDF rendered in this process (for the fuzzer's coverage of it), held to the
// deadline that the program gives its PDF helper. The program stops a helper still busy at its
// deadline and refuses the file: an input on which Qt PDF is still busy then costs the program
// nothing. Here nothing can stop the render, so the run ends there, with status 0 and a line
// on standard error that says why; the input is not taken for a hang. Every other slow input
// still is (libFuzzer's -timeout, which must be longer than this deadline).
PictureResult::Result renderPdfWithinDeadline(QByteArrayView file, double screenRatio);
