// The palette's read-out labels, disclosure triangle, colour button, backdrop button and
// transparency slider.
#include "palette/winmain.h"

#include "app/app.h"
#include "palette/wintransp.h"
#include "shared/fncts_small.h"

#include <QPainter>

void WinMain::ReadOutMouseUp(ReadOutLabel *label, bool &flag, int x, int y)
{
    if (!flag)
        return;
    flag = false;
    // Both bounds count as inside, as the click has always been measured here.
    if (x < 0 || y < 0 || x > label->width() || y > label->height())
        return;
    Fncts::PlayT(platform::SoundId::Bip);
    Fncts::PressPapTxt(label->text());
}

bool WinMain::StTextTaillRect_MouseDown(int, int)
{
    OnStxtTaillRect = true;
    return true;
}

void WinMain::StTextTaillRect_MouseUp(int x, int y)
{
    ReadOutMouseUp(StTextTaillRect, OnStxtTaillRect, x, y);
}

bool WinMain::StTextDiagRect_MouseDown(int, int)
{
    OnStxtDiagRect = true;
    return true;
}

void WinMain::StTextDiagRect_MouseUp(int x, int y)
{
    ReadOutMouseUp(StTextDiagRect, OnStxtDiagRect, x, y);
}

bool WinMain::StTextAngRect_MouseDown(int, int)
{
    OnStxtAngRect = true;
    return true;
}

void WinMain::StTextAngRect_MouseUp(int x, int y)
{
    ReadOutMouseUp(StTextAngRect, OnStxtAngRect, x, y);
}

void WinMain::DisclosTriang_Action()
{
    const bool open = DisclosTriang->isChecked();
    const int height = open ? ContentMaxHeight : ContentMinHeight;
    DisclosTriang->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
    Content->setFixedSize(ContentWidth, height);
    CanvAppFront->resize(CanvAppFront->width(), height);
}

void WinMain::SliderTransp_ValueChanged()
{
    if (!app().initProg)
        return;
    winTransp().TranspWin(static_cast<std::int16_t>(SliderTransp->value()));
}

void WinMain::PushButtSelColRect_Action()
{
}

void WinMain::BevButtImgFd_Action()
{
    if (!app().initProg)
        return;
}

void WinMain::CanvSelColRect_Paint(QPainter &painter)
{
    painter.fillRect(CanvSelColRect->rect(), WT_RectColor);
}
