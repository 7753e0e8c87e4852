/*
 * Turns calendar entries with a "repeat" rule into dated runs. `ExpandCalendar` builds a
 * `Recurrence` from each rule, asks it for the first run still to come, and has `MakeRun` write
 * out that run and, if it is still open, the one before. Times are Unix seconds, and days begin at
 * midnight UTC.
 */
#include "server/api/Calendar.h"

namespace server {

namespace {

namespace chrono = std::chrono;

chrono::year_month_day ParseDate(const std::string& text) {
    std::istringstream stream(text);
    int year = 0;
    unsigned month = 0;
    unsigned day = 0;
    char first = 0;
    char second = 0;
    stream >> year >> first >> month >> second >> day;
    const chrono::year_month_day date{chrono::year(year), chrono::month(month), chrono::day(day)};
    // The end of the text must be reached, so "2024-03-05" passes and "2024-03-05x" does not. `ok`
    // refuses days that don't exist, such as 2023-02-29.
    if (!stream || !stream.eof() || first != '-' || second != '-' || !date.ok()) {
        throw std::invalid_argument(fmt::format("\"{}\" is not a date", text));
    }
    return date;
}

int64_t ToUnixTime(chrono::sys_days day) {
    return chrono::sys_seconds(day).time_since_epoch().count();
}

/// When the runs of an entry take place: every so many days, or on the same date each year.
class Recurrence {
public:
    explicit Recurrence(const Document& rule)
        : _first(ParseDate(rule.at("first"))),
          _yearly(rule.value("yearly", false)),
          _everyDays(_yearly ? 365 : rule.at("everyDays").get<int>()),
          _lastsDays(rule.at("lastsDays")) {
        // Also makes `_everyDays` at least 1, without which `FirstRunAfter` might not end. As runs
        // cannot overlap, at most one is open at a time.
        if (_lastsDays < 1 || _lastsDays > _everyDays) {
            throw std::invalid_argument("A calendar entry must last a day or more, and end before it recurs");
        }
    }

    int64_t Start(int run) const {
        // A yearly rule moves the year and keeps the date; its 365 serves only as the limit on the
        // length. A first date of 29 February falls on 1 March in years without one.
        return ToUnixTime(_yearly ? chrono::sys_days(_first + chrono::years(run))
                                  : chrono::sys_days(_first) + chrono::days(run * _everyDays));
    }

    int64_t End(int run) const { return Start(run) + _lastsDays * SECONDS_PER_DAY; }

    // A run that starts exactly now counts as begun. With a first date of 2024-01-01 and 7 days
    // between runs, on 10 January runs 0 and 1 have begun, so the result is 2.
    int FirstRunAfter(int64_t now) const {
        int run = 0;
        while (Start(run) <= now) {
            ++run;
        }
        return run;
    }

private:
    chrono::year_month_day _first;
    bool _yearly;
    // Must stay declared after `_yearly`, which its initialiser reads.
    int _everyDays;
    int _lastsDays;
};

Document MakeRun(Document entry, const Recurrence& recurrence, int run) {
    constexpr std::string_view PLACEHOLDER = "{run}";
    std::string id = entry.at("id");
    if (const size_t position = id.find(PLACEHOLDER); position != std::string::npos) {
        // Runs count from 0 but ids from 1, so run 0 of "fair-{run}" becomes "fair-1". Only the
        // first placeholder is replaced.
        id.replace(position, PLACEHOLDER.size(), std::to_string(run + 1));
    }
    entry.erase("repeat");
    entry["id"] = id;
    entry["startTime"] = recurrence.Start(run);
    entry["endTime"] = recurrence.End(run);
    return entry;
}

} // namespace

int64_t StartOfDay(const std::string& date) {
    return ToUnixTime(ParseDate(date));
}

Document ExpandCalendar(const Document& entries, int64_t now) {
    Document calendar = Document::array();
    for (const Document& entry : entries) {
        if (!entry.contains("repeat")) {
            calendar.push_back(entry);
            continue;
        }
        const Recurrence recurrence(entry.at("repeat"));
        const int next = recurrence.FirstRunAfter(now);
        // The end itself is outside the run. In the example of 7 days, a run of 3 days from 8
        // January is open until 11 January at 00:00, so on the 10th both it and the run of the
        // 15th are listed.
        if (next > 0 && now < recurrence.End(next - 1)) {
            calendar.push_back(MakeRun(entry, recurrence, next - 1));
        }
        calendar.push_back(MakeRun(entry, recurrence, next));
    }
    return calendar;
}

} // namespace server
