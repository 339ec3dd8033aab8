#include "platform/input_release.h"

#include "platform/x11_connection.h"

#include <QApplication>
#include <QWidget>

namespace platform {

void releaseKeyboardAndPointer()
{
    // A popup that refuses to close stays: bounded, so that it cannot hold the capture forever.
    for (int tries = 0; tries < 16; ++tries) {
        QWidget *popup = QApplication::activePopupWidget();
        if (popup == nullptr)
            break;
        popup->close();
    }
    if (QWidget *grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    if (QWidget *grabber = QWidget::keyboardGrabber())
        grabber->releaseKeyboard();
    if (xcb_connection_t *connection = qtX11Connection()) {
        xcb_ungrab_pointer(connection, XCB_CURRENT_TIME);
        xcb_ungrab_keyboard(connection, XCB_CURRENT_TIME);
        xcb_flush(connection);
    }
}

} // namespace platform
