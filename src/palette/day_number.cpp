/*
 * Compares moments by calendar day, using the Julian day of each moment's local date.
 */
#include "palette/day_number.h"

std::int64_t DayNumber(const QDateTime &moment) { return moment.toLocalTime().date().toJulianDay(); }

bool IsLaterDay(const QDateTime &today, const QDateTime &previous)
{
    if (!today.isValid() || !previous.isValid())
        return false;
    return DayNumber(today) - DayNumber(previous) > 0;
}
