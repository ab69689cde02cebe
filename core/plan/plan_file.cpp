// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/plan/plan_file.h"

#include "core/plan/number_text.h"
#include "core/settings/ini_file.h"
#include "core/settings/private_profile.h"

#include <QCryptographicHash>

#include <algorithm>

// ParsePlan collects [Info] keys in this order and PlanFileBytes writes them back in it; Currency
// is not listed and is read and written apart.
const std::array<const char*, 13> kPlanInfoKeys = {
    "Client", "Station", "Salesrep",    "PresentDate", "StartMonth", "Year",          "Budget",
    "Rate",   "Profile", "Opportunity", "MaxValue",    "CurrValue",  "WeeklySchedule"};
const std::array<const char*, 12> kPlanMonthKeys = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

namespace {

constexpr const char* kInfo = "Info";
constexpr const char* kProfile = "Profile";
// A default no stored value can equal: a value never holds a line break.
constexpr const char* kAbsent = "\n";

std::optional<std::string> Value(std::string_view bytes, const char* section, const char* key) {
    const ProfileValue value = ReadProfileValueFrom(bytes, section, key, kAbsent, 4000);
    if (value.text == kAbsent) return std::nullopt;
    return value.text;
}

// A plain number as the window shows a month: digits with at most one point, nothing else.
bool IsPlainNumber(std::string_view text) {
    // Signs, blanks and exponents are refused, so "-1" and " 5" fail while "5." and ".5" pass.
    if (text.empty() || text == ".") return false;
    int points = 0;
    for (char c : text) {
        if (c == '.')
            ++points;
        else if (c < '0' || c > '9')
            return false;
    }
    return points <= 1;
}

bool HasSection(std::string_view bytes, const char* section) {
    // Any key of the section answers; a section with no keys at all is as good as missing.
    return Value(bytes, section, "Name").has_value() || Value(bytes, section, "Client").has_value() ||
           Value(bytes, section, "Jan").has_value();
}

std::string MonthsProblem(const std::array<std::string, 12>& months) {
    int64_t total = 0;
    for (size_t m = 0; m < months.size(); ++m) {
        if (!IsPlainNumber(months[m]))
            return std::string("the percentage for ") + kPlanMonthKeys[m] + " (\"" + months[m] +
                   "\") is not a number of 0 or more";
        // Each month counts as ten-thousandths ("8.3" is 83000), rounded at four places when it
        // has more. A month too large for int64 counts as INT64_MAX / 16, and the total is capped
        // there, so adding one more such month never overflows.
        total += ToScaledInteger(ReadLeadingNumber(months[m]), 4).value_or(INT64_MAX / 16);
        total = std::min<int64_t>(total, INT64_MAX / 16);
    }
    // The total must match exactly: twelve times "8.33" gives 999600, reported as "99.96".
    if (total != 100 * 10000)
        return "its twelve percentages add up to " +
               FormatNumber(static_cast<double>(total) / 10000.0, "0.0##") + ", not 100";
    return {};
}

} // namespace

std::string PlanDocument::Info(std::string_view key, std::string_view fallback) const {
    // The first pair with the key wins.
    for (const auto& [name, value] : info)
        if (name == key) return value;
    return std::string(fallback);
}

std::string StoredPlanText(std::string value) {
    // Only spaces are trimmed, not tabs; a text of spaces alone becomes empty, since erase(0,
    // npos) clears it and find_last_not_of then gives npos + 1, that is 0.
    value.erase(0, value.find_first_not_of(' '));
    value.erase(value.find_last_not_of(' ') + 1);
    const bool quoted =
        value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front();
    // A single quote character alone is not wrapped, as it needs two characters; "'x'" is stored
    // as "\"'x'\"" so that reading removes only the outer pair.
    return quoted ? '"' + value + '"' : value;
}

PlanRead ParsePlan(std::string_view bytes) {
    if (bytes.empty()) return {std::nullopt, "the file is empty"};
    // Binary content is refused before any section lookup is tried on it.
    if (IsUtf16Profile(bytes) || bytes.find('\0') != std::string_view::npos)
        return {std::nullopt, "the file is not a plan (it holds binary data)"};
    // [Profile] is checked first, so a file with neither section reports the missing profile.
    if (!HasSection(bytes, kProfile))
        return {std::nullopt,
                "the file is not a plan: it has no [Profile] section with the profile's percentages"};
    if (!HasSection(bytes, kInfo)) return {std::nullopt, "the file is not a plan: it has no [Info] section"};

    PlanDocument plan;
    // An [Info] key the file lacks is left out, not an error.
    for (const char* key : kPlanInfoKeys)
        if (auto value = Value(bytes, kInfo, key)) plan.info.emplace_back(key, *value);
    plan.profileName = Value(bytes, kProfile, "Name").value_or("");
    // A Name key with an empty value is refused like a missing one.
    if (plan.profileName.empty()) return {std::nullopt, "its [Profile] section names no profile"};
    for (size_t m = 0; m < plan.months.size(); ++m) {
        const auto month = Value(bytes, kProfile, kPlanMonthKeys[m]);
        if (!month)
            return {std::nullopt,
                    std::string("its [Profile] section has no percentage for ") + kPlanMonthKeys[m]};
        plan.months[m] = *month;
    }
    if (std::string problem = MonthsProblem(plan.months); !problem.empty()) return {std::nullopt, problem};

    const std::string currency = Value(bytes, kInfo, "Currency").value_or("");
    // Only the exact texts "0", "1" and "2" pass; "01", " 1" and a missing key (read as "") are
    // refused. That leaves one character for currency[0].
    if (currency != "0" && currency != "1" && currency != "2")
        return {std::nullopt,
                "its currency (\"" + currency + "\") is not one of 0 (dollar), 1 (euro), 2 (pound)"};
    plan.currency = currency[0] - '0';
    return {plan, {}};
}

PlanRead ReadPlanFile(const QString& path) {
    const FileRead read = ReadFileSafely(path, kPlanFileMaxBytes);
    if (read.status == FileRead::Status::Missing) return {std::nullopt, "there is no such file"};
    if (!read.ok()) return {std::nullopt, read.reason};
    return ParsePlan(read.bytes);
}

std::optional<std::string> PlanFileBytes(const PlanDocument& plan, std::string_view existing) {
    std::optional<std::string> bytes = std::string(existing);
    auto put = [&bytes](const char* section, std::string_view key, std::string_view value) {
        // Once WithStoredProfileValue gives nullopt, every later put is skipped and the result
        // stays nullopt.
        if (bytes) bytes = WithStoredProfileValue(*bytes, section, key, value);
    };
    for (const auto& [key, value] : plan.info)
        put(kInfo, key, StoredPlanText(value));
    put(kInfo, "Currency", std::to_string(plan.currency));
    put(kProfile, "Name", StoredPlanText(plan.profileName));
    for (size_t m = 0; m < plan.months.size(); ++m)
        put(kProfile, kPlanMonthKeys[m], plan.months[m]);
    return bytes;
}

PlanFileOnDisk LookAtPlanFile(const QString& path) {
    PlanFileOnDisk disk;
    const FileRead read = ReadFileSafely(path, kPlanFileMaxBytes);
    if (read.status == FileRead::Status::Missing) return disk;
    disk.state = PlanFileOnDisk::State::Unreadable;
    // Only ReadFileSafely's exact "the file is too large" text is replaced, with the limit in KiB:
    // 256 * 1024 / 1024 gives "it has grown past 256 KiB".
    if (!read.ok())
        disk.reason = read.reason == "the file is too large"
                          ? "it has grown past " + std::to_string(kPlanFileMaxBytes / 1024) + " KiB"
                          : read.reason;
    else if (IsUtf16Profile(read.bytes))
        disk.reason = "it is UTF-16 text";
    else if (read.bytes.find('\0') != std::string::npos)
        disk.reason = "it holds NUL bytes";
    else {
        disk.state = PlanFileOnDisk::State::Readable;
        // The SHA-256 of the whole file as lowercase hex, 64 characters; any changed byte changes
        // it.
        disk.fingerprint =
            QCryptographicHash::hash(QByteArray::fromStdString(read.bytes), QCryptographicHash::Sha256)
                .toHex()
                .toStdString();
    }
    return disk;
}

FileResult WritePlanFile(const QString& path, const PlanDocument& plan, UnreadableOldFile unreadable) {
    // What the old file holds besides the plan is kept; a file that cannot be read whole is not
    // rebuilt from nothing unless the user chose to replace it.
    const FileRead old = ReadFileSafely(path, kPlanFileMaxBytes);
    // The same tests LookAtPlanFile uses for Readable.
    const bool keep = old.ok() && !IsUtf16Profile(old.bytes) && old.bytes.find('\0') == std::string::npos;
    // A missing old file is written fresh; with Replace, an unreadable one is rebuilt from empty
    // bytes.
    if (!keep && old.status != FileRead::Status::Missing && unreadable == UnreadableOldFile::Refuse)
        return FileResult::Failed("the file on disk cannot be read whole (" + LookAtPlanFile(path).reason +
                                  "), and saving would lose what else it holds");
    const std::optional<std::string> bytes = PlanFileBytes(plan, keep ? old.bytes : std::string());
    if (!bytes) return FileResult::Failed("a value of the plan cannot be stored in a plan file");
    return WriteFileAtomically(path, *bytes);
}

PlanModel PlanOfDocument(const PlanDocument& document) {
    // [Info] values come through Info, so a key the file lacks is given PlanFromInfo's fallback.
    PlanModel plan = PlanFromInfo(
        [&document](const char* key, const char* fallback) { return document.Info(key, fallback); },
        document.currency);
    // The profile name and months come from the document, over whatever PlanFromInfo left in them.
    plan.profileName = document.profileName;
    plan.months = document.months;
    return plan;
}

PlanDocument DocumentOfPlan(const PlanModel& plan) {
    PlanDocument document;
    document.info = InfoOfPlan(plan);
    document.profileName = plan.profileName;
    document.months = plan.months;
    document.currency = plan.currency;
    return document;
}

InfoReader InfoReaderOf(std::string bytes) {
    // The bytes are moved into the lambda, which owns its copy and may outlive the caller's
    // string; the fallback is trimmed too.
    return [bytes = std::move(bytes)](const char* key, const char* fallback) {
        return TrimText(Value(bytes, kInfo, key).value_or(fallback));
    };
}

bool HoldsPlanProfile(std::string_view bytes) {
    // Probes the same keys as HasSection: a [Profile] holding none of Name, Client or Jan counts
    // as absent.
    return HasSection(bytes, kProfile);
}
