/*
 * Builds the cloud's form posts, turns their replies into results the page can show, and keeps the
 * recovery code. Upload and Retrieve read the configured endpoints, check the address, add the
 * stored code and hand the request to the network. A finished upload's result belongs in
 * FinishUpload, which stores a code the service issued; a retrieval's goes to ReadRetrieval, which
 * stores nothing. Requests share the code through the save store, so one kept after an upload or
 * typed by the player goes out with the next request.
 */
#include "game/Essentials/CloudSave.h"

#include "engine/core/Config.h"
#include "engine/core/Redaction.h"
#include "engine/net/NetSystem.h"
#include "engine/storage/SaveStore.h"
#include "game/Essentials/CloudRecoveryCode.h"
#include "game/Manager/EasySaveManager.h"

#include <cctype>

namespace {

// The reference server (tools/cloud-server) on this machine.
constexpr const char* DEFAULT_UPLOAD_URL = "http://127.0.0.1:8787/upload";
constexpr const char* DEFAULT_DOWNLOAD_URL = "http://127.0.0.1:8787/retrieve";
constexpr const char* DEFAULT_TEST_URL = "http://127.0.0.1:8787/test";

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

bool IsLoopbackHost(std::string_view host) {
    if (host == "localhost" || host == "[::1]") return true;
    if (host.rfind("127.", 0) != 0) return false;
    int dots = 0;
    for (const char c : host) {
        if (c == '.')
            ++dots;
        else if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    }
    return dots == 3;
}

// Logs never carry the code; the first time it is seen, it is made known.
void Guard(std::string_view code) {
    // Both forms are registered, since a log line could hold the code with or without its dashes.
    engine::Redaction::AddSecret(code);
    engine::Redaction::AddSecret(CloudRecoveryCode::Format(code));
}

void Keep(const std::string& code) {
    Guard(code);
    engine::SaveStore::SaveString(EasySaveManager::CLOUD_SECRET, code);
}

} // namespace

CloudEndpoints CloudEndpoints::FromConfig() {
    return {engine::Config::GetString("cloud.upload_url", DEFAULT_UPLOAD_URL),
            engine::Config::GetString("cloud.download_url", DEFAULT_DOWNLOAD_URL),
            engine::Config::GetString("cloud.test_url", DEFAULT_TEST_URL)};
}

std::string CloudSave::CheckEndpoint(std::string_view url) {
    if (StartsWithNoCase(url, "https://")) return {};
    if (!StartsWithNoCase(url, "http://")) return "the cloud address is not an http or https address";
    std::string_view authority = url.substr(7);
    authority = authority.substr(0, authority.find_first_of("/?#"));
    std::string_view host = authority;
    if (host.find('@') == std::string_view::npos) {
        // An IPv6 host holds colons, so it is cut after its bracket and not at the first colon.
        // With no closing bracket, npos + 1 wraps to 0, the host is empty and the address is
        // refused.
        if (!host.empty() && host.front() == '[')
            host = host.substr(0, host.find(']') + 1);
        else
            host = host.substr(0, host.find(':'));
        if (IsLoopbackHost(host)) return {};
    }
    return "the cloud address must use https: the recovery code would travel in the clear";
}

std::vector<engine::HttpHeader> CloudSave::Headers(std::string_view code) {
    std::vector<engine::HttpHeader> headers = {
        {"accept", "*/*"}, {"accept-encoding", "gzip, deflate"}, {"user-agent", "runscope/0.1"}};
    if (!code.empty()) headers.push_back({SECRET_HEADER, std::string(code)});
    return headers;
}

engine::HttpRequest CloudSave::UploadRequest(const std::string& url, std::string_view email,
                                             const GameData& data, std::string_view code) {
    auto request = engine::HttpRequest::PostForm(
        url, {{"email", std::string(email)}, {"data", data.ToJson()}}, Headers(code));
    request.limits.maxResponseBytes = MAX_REPLY_BYTES;
    return request;
}

engine::HttpRequest CloudSave::RetrieveRequest(const std::string& url, std::string_view email,
                                               std::string_view code) {
    auto request = engine::HttpRequest::PostForm(url, {{"email", std::string(email)}}, Headers(code));
    request.limits.maxResponseBytes = MAX_REPLY_BYTES;
    return request;
}

engine::HttpRequest CloudSave::TestRequest(const std::string& url) {
    auto request = engine::HttpRequest::Get(url, {{"Accept", "*/*"},
                                                  {"Accept-Encoding", "gzip, deflate"},
                                                  {"Content-Type", "application/x-www-form-urlencoded"},
                                                  {"User-Agent", "runscope/0.1"}});
    request.limits.maxResponseBytes = MAX_REPLY_BYTES;
    return request;
}

CloudUpload CloudSave::ReadUpload(const engine::HttpResult& result) {
    CloudUpload upload;
    // Copied before the outcome is looked at, so the log has the reply of a failed upload as well.
    upload.body = result.body;
    if (!result.Succeeded()) {
        upload.refused = result.status == 403;
        upload.message =
            upload.refused ? "this address's cloud record needs its recovery code" : result.error;
        return upload;
    }
    upload.stored = true;
    // A missing header, or one that does not normalize, leaves issuedCode empty; the upload still
    // counts as stored.
    if (const auto issued = result.Header(SECRET_HEADER))
        upload.issuedCode = CloudRecoveryCode::Normalize(*issued);
    return upload;
}

CloudRetrieval CloudSave::ReadRetrieval(const engine::HttpResult& result) {
    CloudRetrieval retrieval;
    if (!result.Succeeded()) {
        const bool refused = result.outcome == engine::eHttpOutcome::HttpError && result.status == 403;
        retrieval.kind = refused ? eCloudReply::Refused : eCloudReply::Failed;
        retrieval.message = refused ? "this address's cloud record needs its recovery code" : result.error;
        return retrieval;
    }
    // This reply is plain text with a success status, so it is matched whole before the body is
    // read as JSON.
    if (result.body == NOT_FOUND) {
        retrieval.kind = eCloudReply::NotFound;
        retrieval.message = NOT_FOUND;
        return retrieval;
    }
    // Set before the two reads so that both early returns below report Invalid; only a reply that
    // passes both becomes a Record.
    retrieval.kind = eCloudReply::Invalid;
    CloudDataRead reply = CloudData::FromJson(result.body);
    if (!reply.data) {
        retrieval.message = "the cloud's reply could not be read: " + reply.problem;
        return retrieval;
    }
    // player_data is JSON text inside the reply's JSON, so it needs a second read with its own
    // checks.
    GameDataRead record = GameData::FromJson(reply.data->player_data);
    if (!record.data) {
        retrieval.message = "the cloud's record could not be read: " + record.problem;
        return retrieval;
    }
    retrieval.kind = eCloudReply::Record;
    retrieval.cloud = std::move(*reply.data);
    retrieval.record = std::move(*record.data);
    return retrieval;
}

std::shared_ptr<engine::HttpOperation> CloudSave::Upload(std::string_view email, const GameData& data) {
    const CloudEndpoints endpoints = CloudEndpoints::FromConfig();
    // Checked before StoredCode is called, so no code is put into a request for a refused address.
    if (auto why = CheckEndpoint(endpoints.uploadUrl); !why.empty())
        return engine::HttpOperation::Failed(why);
    return engine::NetSystem::Send(UploadRequest(endpoints.uploadUrl, email, data, StoredCode()));
}

std::shared_ptr<engine::HttpOperation> CloudSave::Retrieve(std::string_view email) {
    const CloudEndpoints endpoints = CloudEndpoints::FromConfig();
    if (auto why = CheckEndpoint(endpoints.downloadUrl); !why.empty())
        return engine::HttpOperation::Failed(why);
    return engine::NetSystem::Send(RetrieveRequest(endpoints.downloadUrl, email, StoredCode()));
}

CloudUpload CloudSave::FinishUpload(const engine::HttpResult& result) {
    CloudUpload upload = ReadUpload(result);
    if (upload.issuedCode) Keep(*upload.issuedCode);
    return upload;
}

std::string CloudSave::StoredCode() {
    const std::string stored = engine::SaveStore::LoadString(EasySaveManager::CLOUD_SECRET, "");
    if (stored.empty()) return {};
    // Guarded before it is checked, so that even a value that turns out to be no code is kept out
    // of the logs.
    Guard(stored);
    // A hand-edited or damaged value is no code: sending it would only be refused.
    return CloudRecoveryCode::Normalize(stored).value_or("");
}

std::string CloudSave::RecoveryCodeShown() {
    const std::string code = StoredCode();
    return code.empty() ? std::string() : CloudRecoveryCode::Format(code);
}

bool CloudSave::EnterRecoveryCode(std::string_view typed) {
    const auto code = CloudRecoveryCode::Normalize(typed);
    // A code already in the store survives a typing mistake.
    if (!code) return false;
    Keep(*code);
    return true;
}
