/*
 * Turns an upload or a retrieval into a status and a body, with the store holding each record
 * beside the hash of its recovery code. Both paths reject a bad address first, derive the key from
 * it, look up the record and let Guard check the code before data is replaced or handed out. Where
 * no record exists, an upload creates one with a new code, while a retrieval answers with a text.
 */
#include "tools/cloud-server/CloudService.h"

#include "game/Essentials/CloudData.h"
#include "game/Essentials/CloudRecoveryCode.h"
#include "game/Essentials/GameData.h"
#include "tools/cloud-server/Secrets.h"

#include <chrono>
#include <ctime>

namespace cloud {
namespace {

ServiceReply Text(int status, std::string body) {
    ServiceReply reply;
    reply.status = status;
    reply.body = std::move(body);
    return reply;
}

// Why an address cannot key a record, or empty.
const char* EmailProblem(std::string_view email) {
    if (email.empty()) return "Email required";
    if (email.size() > CloudService::MAX_EMAIL_BYTES) return "Email too long";
    // The cast keeps bytes from 0x80 up, as in UTF-8 text, from counting as negative and so as
    // control characters where char is signed.
    for (const char c : email)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return "Email holds a control character";
    return nullptr;
}

// The reply for a record whose code the request must prove, or empty when
// it does.
std::optional<ServiceReply> Guard(const StoredRecord& record, const std::optional<std::string>& code) {
    if (!code || code->empty()) return Text(403, CloudService::CODE_REQUIRED);
    const auto canonical = CloudRecoveryCode::Normalize(*code);
    // A code that cannot be normalized gets the same reply as a wrong one. Only hashes are
    // compared, since the record holds no code.
    if (!canonical || !Secrets::SameHash(Secrets::CodeHash(*canonical), record.codeHash))
        return Text(403, CloudService::CODE_WRONG);
    return std::nullopt;
}

} // namespace

CloudService::CloudService(RecordStore& store, std::function<std::string()> clock)
    : store_(store), clock_(std::move(clock)) {}

std::string CloudService::UtcNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    // The text takes 23 characters and a terminator.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc);
    return text;
}

ServiceReply CloudService::Upload(std::string_view email, const std::optional<std::string>& data,
                                  const std::optional<std::string>& code) {
    if (const char* problem = EmailProblem(email)) return Text(400, problem);
    if (!data) return Text(400, "Data required");
    if (data->size() > MAX_DATA_BYTES) return Text(413, "Data too large");
    // Parsed only to validate it; the text itself is what gets stored.
    if (const GameDataRead read = GameData::FromJson(*data); !read.data)
        return Text(400, "Data is not a valid record");

    const std::string key = Secrets::RecordKey(email);
    // The second pass serves an upload that lost the race to create the record: it finds the
    // winner's record and must pass Guard like any later upload.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const std::optional<StoredRecord> existing = store_.Find(key);
        if (!existing) {
            ServiceReply reply = Text(200, SAVED);
            // The plain code exists only in this reply; the store receives its hash.
            reply.issuedCode = Secrets::NewCode();
            if (store_.Create(key, Secrets::CodeHash(reply.issuedCode), *data, clock_())) return reply;
            continue; // another request created it meanwhile: that record's code counts
        }
        if (auto refused = Guard(*existing, code)) return *refused;
        // Passing the hash that was just checked makes the store refuse if the record's code has
        // changed since Find.
        if (store_.Update(key, existing->codeHash, *data, clock_())) return Text(200, SAVED);
        return Text(403, CODE_WRONG);
    }
    return Text(503, "Record busy, try again");
}

ServiceReply CloudService::Retrieve(std::string_view email, const std::optional<std::string>& code) {
    if (const char* problem = EmailProblem(email)) return Text(400, problem);
    const std::optional<StoredRecord> record = store_.Find(Secrets::RecordKey(email));
    if (!record) return Text(200, NOT_FOUND);
    if (auto refused = Guard(*record, code)) return *refused;
    CloudData reply;
    reply.player_data = record->data;
    reply.last_update = record->lastUpdate;
    ServiceReply answer = Text(200, reply.ToJson());
    answer.contentType = "application/json";
    return answer;
}

} // namespace cloud
