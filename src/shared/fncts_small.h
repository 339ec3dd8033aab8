#pragma once
#include "platform/sound.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <vector>

class QWidget;

// Small services that several windows use.
namespace Fncts {

// Blocks for this many ticks (1/60 s) without running the event loop.
void Pause(std::uint16_t ticks);
// n beeps 10 ticks apart; nothing for n <= 0.
void BeepNbT(std::int16_t count);
// Replaces the clipboard's text.
void PressPapTxt(const QString &text);
// Makes this application the active one: its shown windows come forward, each keeping its
// place among the others.
void AppliAuPplan();
// The order in which AppliAuPplan raises the windows, bottom first: plain windows, then
// floating ones, then those kept on top; within each, as the X server stacks them (its window
// ids, bottom first).
std::vector<QWidget *> RaiseOrder(std::vector<QWidget *> windows, const QList<quintptr> &stacking);
// Names the build target: processor, windowing layer, word size and tool chain.
QString TypeCompil();
// Nudges the window's controls vertically once, by kind, when the window opens.
void DecPosCtrl(QWidget &window);
// Plays a bundled sound; a sound already playing is overlapped by a copy.
void PlayT(platform::SoundId sound);
// True while the Command key (Ctrl here) is down at this moment.
bool KbAsyncShCutKey();

} // namespace Fncts

namespace WindowExtensions {
// Sets the window's opacity, 0 transparent to 1 opaque, unchecked.
void Opacity(QWidget &window, float value);
} // namespace WindowExtensions
