#pragma once

#include <string>
#include <vector>

#include "platform/Recorder.h"

namespace Testing {

/// One member of each record that a stand-in has made of a call, oldest first. A text is given without its quotes.
inline std::vector<std::string> Recorded(std::string service, std::string_view call, std::string_view member) {
    std::vector<std::string> values;
    for (const Engine::JSONObject& record : Platform::Recorder(std::move(service)).Read(call)) {
        const Engine::JSONValue value = record.Get(member);
        values.push_back(value.IsString() ? value.AsString() : value.ToString());
    }
    return values;
}

/// What the product analytics were sent, each event as its name and its parameters: `player_level {"level_2":""}`.
inline std::vector<std::string> AnalyticsEvents() {
    std::vector<std::string> events;
    for (const Engine::JSONObject& record : Platform::Recorder("analytics").Read("ReportEvent")) {
        const Engine::JSONValue parameters = record.Get("parameters");
        events.push_back(record.GetString("name") + (parameters.IsNull() ? "" : " " + parameters.ToString()));
    }
    return events;
}

}  // namespace Testing
