#pragma once
#include <QDateTime>
#include <cstdint>

// The calendar day of a moment as the user sees it: days counted from a fixed local midnight,
// so that the number changes at local midnight (and not at midnight UTC), whatever the
// daylight-saving shifts in between. An invalid moment has no day.
std::int64_t DayNumber(const QDateTime &moment);

// Whether `today` falls on a later local calendar day than `previous`: yesterday at 23:59 and
// today at 00:01 are a day apart; a clock set back (previous later than today) is not.
// False when either moment is invalid.
bool IsLaterDay(const QDateTime &today, const QDateTime &previous);
