/*
 * Keeps the latest failure of each source in one map shared by all callers; reporting None erases
 * the entry, so an empty map reads as None.
 */
#include "engine/prefs/SaveStatus.h"

#include <map>
#include <string>

namespace engine {
namespace {

std::map<std::string, SaveStatus::Problem, std::less<>>& Reports() {
    static std::map<std::string, SaveStatus::Problem, std::less<>> reports;
    return reports;
}

}  // namespace

void SaveStatus::Report(std::string_view source, Problem problem) {
    auto& reports = Reports();
    if (problem == Problem::None) {
        if (auto it = reports.find(source); it != reports.end()) reports.erase(it);
        return;
    }
    reports.insert_or_assign(std::string(source), problem);
}

SaveStatus::Problem SaveStatus::Current() {
    Problem worst = Problem::None;
    for (const auto& [source, problem] : Reports()) {
        if (problem == Problem::Full) return Problem::Full;
        // Report never stores None, so this is Unwritable; the loop goes on because a later source
        // may be Full.
        worst = problem;
    }
    return worst;
}

void SaveStatus::Reset() {
    Reports().clear();
}

}  // namespace engine
