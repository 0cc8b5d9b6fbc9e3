#include "platform/testing/NetworkFixtures.h"

#include "platform/io/Settings.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <thread>

namespace Platform {

namespace {

constexpr const char* ProbePaths[NetworkFixtures::Count] = {"/", "/cdn-cgi/trace", "/ip"};
constexpr const char* TimePaths[NetworkFixtures::Count] = {"/api/timezone/UTC", "/api/Time/current/zone", "/api/json/utc/now"};
// Kept apart from the paths because the server matches routes on the path alone; TimeServiceUrl
// joins the two again.
constexpr const char* TimeQueries[NetworkFixtures::Count] = {"", "?timeZone=UTC", ""};

// Turns an endpoint number into an array index: 1 gives 0 and 3 gives 2, while 0 or 4 throws.
std::size_t Index(int n) {
    if (n < 1 || n > NetworkFixtures::Count) {
        throw std::out_of_range("An endpoint number is 1.." + std::to_string(NetworkFixtures::Count));
    }
    return static_cast<std::size_t>(n - 1);
}

std::string Two(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

// "2024-01-01T12:00:00" to the second.
std::string IsoSeconds(DateTime utc) {
    int32_t y = 0;
    int32_t m = 0;
    int32_t d = 0;
    utc.GetDate(y, m, d);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", y, m, d, utc.Hour(), utc.Minute(), utc.Second());
    return text;
}

// Starts at Sunday to match DayOfWeek() counting from 0 there.
constexpr const char* DayNames[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

} // namespace

// Going through Index adds the range check: 2 gives "connectivity.url2", 4 throws.
std::string NetworkFixtures::ProbeUrlSetting(int n) { return "connectivity.url" + std::to_string(Index(n) + 1); }
std::string NetworkFixtures::TimeServiceUrlSetting(int n) { return "time.url" + std::to_string(Index(n) + 1); }

NetworkFixtures::NetworkFixtures(std::function<DateTime()> trueTime, bool keepConnections) : _trueTime(std::move(trueTime)) {
    if (keepConnections) {
        // Has to come before Start(), after which KeepConnections() throws.
        _server.KeepConnections();
    }
    for (int i = 0; i < Count; ++i) {
        _server.Http().Get(ProbePaths[i], [this, i](const httplib::Request& request, httplib::Response& response) {
            // Counted before the script plays, so failed, hanging and still delayed requests are
            // included.
            ++_probeCounts[i];
            if (Play(Probe(i + 1), request, response)) {
                response.set_content("ok\n", "text/plain");
            }
        });
        _server.Http().Get(TimePaths[i], [this, i](const httplib::Request& request, httplib::Response& response) {
            ++_timeCounts[i];
            // One copy serves the whole request, so a script changed during the delay cannot mix
            // its skew with the old answer.
            const EndpointScript script = TimeService(i + 1);
            if (!Play(script, request, response)) {
                return;
            }
            // Read after the delay, so a slow reply carries the time at which it is built, not
            // when the request came in. With a skew of -90, a true 12:00:00 is reported as
            // 11:58:30.
            const DateTime utc = _trueTime().AddSeconds(script.skewSeconds);
            const std::string body = i == 0 ? WorldTimeReply(utc) : i == 1 ? TimeApiReply(utc) : WorldClockReply(utc);
            response.set_content(body, "application/json");
        });
    }
    // Last, so that every route is in place before the first request can arrive.
    _server.Start();
}

// Stopped before any member goes, since the handlers use the scripts, counters and clock through
// `this`. Stop() also releases hanging requests.
NetworkFixtures::~NetworkFixtures() { _server.Stop(); }

bool NetworkFixtures::Play(const EndpointScript& script, const httplib::Request& request, httplib::Response& response) {
    if (script.delaySeconds > 0) {
        // Stop() does not wake this sleep, so a long delay can hold up the destructor.
        std::this_thread::sleep_for(std::chrono::duration<double>(script.delaySeconds));
    }
    switch (script.answer) {
    case EndpointScript::Answer::Ok: return true;
    case EndpointScript::Answer::Fail:
        response.status = 500;
        response.set_content("failing on purpose\n", "text/plain");
        return false;
    case EndpointScript::Answer::Hang:
        // Blocks this server thread until the request is released, the server stops or the hold's
        // time limit passes; only then does the 503 go out, without a body.
        _server.Hold(request);
        response.status = 503;
        return false;
    }
    // Reached only by a value outside the enum, which counts as Ok.
    return true;
}

std::string NetworkFixtures::ProbeUrl(int n) const { return _server.Url(ProbePaths[Index(n)]); }
std::string NetworkFixtures::TimeServiceUrl(int n) const {
    const std::size_t i = Index(n);
    return _server.Url(std::string(TimePaths[i]) + TimeQueries[i]);
}

// Applies to requests that have not yet copied their script; one already playing keeps the old
// one.
void NetworkFixtures::SetProbe(int n, EndpointScript script) {
    std::lock_guard lock(_mutex);
    _probes[Index(n)] = script;
}
void NetworkFixtures::SetTimeService(int n, EndpointScript script) {
    std::lock_guard lock(_mutex);
    _times[Index(n)] = script;
}
EndpointScript NetworkFixtures::Probe(int n) const {
    std::lock_guard lock(_mutex);
    return _probes[Index(n)];
}
EndpointScript NetworkFixtures::TimeService(int n) const {
    std::lock_guard lock(_mutex);
    return _times[Index(n)];
}
int NetworkFixtures::ProbeRequests(int n) const { return _probeCounts[Index(n)]; }
int NetworkFixtures::TimeServiceRequests(int n) const { return _timeCounts[Index(n)]; }

void NetworkFixtures::PointSettings(Settings& settings) const {
    for (int n = 1; n <= Count; ++n) {
        // The URLs contain the port bound by Start(), so they are valid only for this object's
        // server.
        settings.Set(ProbeUrlSetting(n), ProbeUrl(n), "loopback fixtures");
        settings.Set(TimeServiceUrlSetting(n), TimeServiceUrl(n), "loopback fixtures");
    }
}

std::string NetworkFixtures::WorldTimeReply(DateTime utc) {
    char fraction[16];
    // Cuts to six digits without rounding: tick 1234567 becomes ".123456".
    std::snprintf(fraction, sizeof fraction, ".%06d", utc.TickOfSecond() / 10);
    const std::string iso = IsoSeconds(utc) + fraction;
    // The ordered type writes keys in the order they are set here, where plain nlohmann::json
    // would sort them.
    nlohmann::ordered_json reply;
    reply["abbreviation"] = "UTC";
    reply["datetime"] = iso + "+00:00";
    reply["day_of_week"] = static_cast<int>(utc.DayOfWeek());
    reply["day_of_year"] = utc.DayOfYear();
    reply["timezone"] = "Etc/UTC";
    reply["unixtime"] = utc.ToUnixSeconds();
    reply["utc_datetime"] = iso + "+00:00";
    reply["utc_offset"] = "+00:00";
    return reply.dump();
}

std::string NetworkFixtures::TimeApiReply(DateTime utc) {
    int32_t y = 0;
    int32_t m = 0;
    int32_t d = 0;
    utc.GetDate(y, m, d);
    nlohmann::ordered_json reply;
    reply["year"] = y;
    reply["month"] = m;
    reply["day"] = d;
    reply["hour"] = utc.Hour();
    reply["minute"] = utc.Minute();
    reply["seconds"] = utc.Second();
    reply["milliSeconds"] = utc.Millisecond();
    // Has no fraction and no zone suffix; the milliseconds and the zone travel in their own
    // fields.
    reply["dateTime"] = IsoSeconds(utc);
    // Month first, padded: 7 March 2024 becomes "03/07/2024".
    reply["date"] = Two(m) + "/" + Two(d) + "/" + std::to_string(y);
    reply["time"] = Two(utc.Hour()) + ":" + Two(utc.Minute());
    reply["timeZone"] = "UTC";
    reply["dayOfWeek"] = DayNames[static_cast<int>(utc.DayOfWeek()) % 7];
    reply["dstActive"] = false;
    return reply.dump();
}

std::string NetworkFixtures::WorldClockReply(DateTime utc) {
    const std::string iso = IsoSeconds(utc);
    nlohmann::ordered_json reply;
    reply["$id"] = "1";
    // Whole seconds only, so the time read from this reply can be behind the true one by just
    // under a second.
    reply["currentDateTime"] = iso + "Z";
    reply["utcOffset"] = "00:00:00";
    reply["isDayLightSavingsTime"] = false;
    reply["dayOfTheWeek"] = DayNames[static_cast<int>(utc.DayOfWeek()) % 7];
    reply["timeZoneName"] = "UTC";
    reply["serviceResponse"] = nullptr;
    return reply.dump();
}

} // namespace Platform
