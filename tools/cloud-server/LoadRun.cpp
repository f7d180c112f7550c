/*
 * Drives a crowd of simulated players through a fixed cycle of requests and counts the replies
 * that break the protocol. Each player is a small state machine: Send builds the request for its
 * current step, Drive waits for replies, and Check judges a reply and moves the player on. One
 * thread and one HTTP client serve them all, with at most one request in flight per player. Go
 * runs this in two phases, first creating every record and then running the rounds, and turns the
 * collected latencies into the report.
 */
#include "tools/cloud-server/LoadRun.h"

#include "engine/net/HttpClient.h"
#include "game/Essentials/CloudSave.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>

namespace cloud {
namespace {

using Clock = std::chrono::steady_clock;

// Create happens once per player, then ReadBack, StealRead and StealWrite follow. Later rounds
// start at Upload instead, so a full round is four requests: 200 players over 10 rounds make 8000.
enum class eStep { Create, Upload, ReadBack, StealRead, StealWrite, Done };

// The step names the request to send next or, while inFlight is set, the one awaiting its reply.
struct Player {
    std::string email;
    // Empty until the first upload is answered, then sent with each of this player's own uploads
    // and read-backs.
    std::string code;
    std::string lastData; // what the cloud should hold now
    int writeServer = 0;
    int readServer = 0;
    int round = 0;
    eStep step = eStep::Create;
    std::shared_ptr<engine::HttpOperation> inFlight;
    Clock::time_point sentAt;
};

// Makes a record that can be recognised when read back: player 3 in round 2 gets money 300002 and
// liveries {1, 0, 1}. Money stays unique while rounds number fewer than 100000.
std::string Record(int player, int round) {
    GameData data;
    data.player_money = player * 100000 + round; // unique per player and round
    data.player_liveries = {1, round % 2, (player + round) % 2};
    data.player_klakson = {1, 0, 1};
    data.player_bimbaro = {1, 1};
    return data.ToJson();
}

// Holds the options by reference, so they must outlive the run; Run below builds and uses it
// within one expression.
class Runner {
public:
    explicit Runner(const LoadOptions& options) : options_(options) {
        const int servers = static_cast<int>(options.servers.size());
        for (int i = 0; i < options.clients; ++i) {
            Player player;
            player.email = "player" + std::to_string(i) + "@load.lintas.test";
            player.writeServer = i % servers;
            // With three servers, player 4 writes to server 1 and reads from server 2. With a
            // single server both are 0.
            player.readServer = (i + 1) % servers;
            players_.push_back(std::move(player));
        }
    }

    LoadReport Go() {
        const Clock::time_point start = Clock::now();
        // One deadline covers both phases, so time spent creating records is taken from the
        // rounds.
        const Clock::time_point deadline = start + options_.deadline;
        // Every player claims its address first: an address nobody has
        // uploaded yet is free for whoever comes first, a stranger too.
        for (std::size_t i = 0; i < players_.size(); ++i)
            Send(i);
        // Stops each player once its record exists, with ReadBack as the next step but not yet
        // sent.
        const bool created = Drive(deadline, eStep::ReadBack);
        // Skipped when the deadline came during creation. A player whose creation failed is
        // already Done, and Send does nothing for it.
        for (std::size_t i = 0; i < players_.size(); ++i)
            if (created) Send(i);
        const bool finished = created && Drive(deadline, eStep::Done);
        report_.finished = finished;
        report_.seconds = std::chrono::duration<double>(Clock::now() - start).count();
        report_.requests = latencies_.size();
        std::sort(latencies_.begin(), latencies_.end());
        const auto at = [this](double share) {
            if (latencies_.empty()) return 0.0;
            // The index is rounded down in the sorted list: with 200 latencies the 99% share gives
            // 0.99 * 199 = 197.01, so entry 197.
            const auto index = static_cast<std::size_t>(share * static_cast<double>(latencies_.size() - 1));
            return latencies_[index];
        };
        report_.p50Ms = at(0.50);
        report_.p99Ms = at(0.99);
        report_.maxMs = latencies_.empty() ? 0 : latencies_.back();
        return report_;
    }

private:
    // Runs the players until each has reached `until` (or Done, after a
    // failure); false when the deadline came first.
    bool Drive(Clock::time_point deadline, eStep until) {
        // Counts only players with a request out, so those that are already Done do not hold up
        // the phase.
        std::size_t waiting = 0;
        for (const Player& player : players_)
            waiting += player.inFlight ? 1 : 0;
        while (waiting > 0 && Clock::now() < deadline) {
            // Returns after at most about 50 ms without replies, so the deadline is looked at
            // regularly even when no server answers.
            client_.WaitForReplies(std::chrono::milliseconds(50));
            client_.Poll();
            for (std::size_t i = 0; i < players_.size(); ++i) {
                Player& player = players_[i];
                if (!player.inFlight || !player.inFlight->IsDone()) continue;
                // Measured when this loop sees the reply, so it includes the time the reply waited
                // for its turn.
                latencies_.push_back(
                    std::chrono::duration<double, std::milli>(Clock::now() - player.sentAt).count());
                // Copied before the operation is released, since Check still needs it. Releasing
                // it first also leaves the slot free for the next Send.
                const engine::HttpResult result = player.inFlight->Result();
                player.inFlight.reset();
                Check(i, result);
                // Done counts as well because a failed creation never reaches ReadBack; without it
                // the first phase would wait until the deadline.
                if (player.step == until || player.step == eStep::Done)
                    --waiting;
                else
                    Send(i);
            }
        }
        return waiting == 0;
    }

    std::string Url(int server, const char* path) const {
        return options_.servers[static_cast<std::size_t>(server)] + path;
    }
    // Half the field away, never the player itself.
    const Player& Victim(std::size_t i) const {
        // With 5 players, player 4 picks (4 + 2) % 5 = 1. One player alone would pick itself,
        // which is why a run needs two.
        return players_[(i + players_.size() / 2) % players_.size()];
    }

    // Builds the request for the player's step and puts it in flight. The step itself changes only
    // in Check, when the reply is in.
    void Send(std::size_t i) {
        Player& player = players_[i];
        engine::HttpRequest request;
        switch (player.step) {
        case eStep::Create:
        case eStep::Upload: {
            // Kept as the text ReadBack will expect. The request is built from the parsed record,
            // so the comparison relies on writing it out again giving the same text.
            player.lastData = Record(static_cast<int>(i), player.round);
            const auto read = GameData::FromJson(player.lastData);
            request = CloudSave::UploadRequest(Url(player.writeServer, "/upload"), player.email, *read.data,
                                               player.code);
            break;
        }
        case eStep::ReadBack:
            request =
                CloudSave::RetrieveRequest(Url(player.readServer, "/retrieve"), player.email, player.code);
            break;
        case eStep::StealRead:
            request = CloudSave::RetrieveRequest(Url(player.readServer, "/retrieve"), Victim(i).email, "");
            break;
        case eStep::StealWrite: {
            GameData forged;
            // No player's own record has this amount, so a forged write that got through would
            // also show up in the victim's next read-back.
            forged.player_money = -1;
            // With this player's own code, which is not the victim's.
            request = CloudSave::UploadRequest(Url(player.writeServer, "/upload"), Victim(i).email, forged,
                                               player.code);
            break;
        }
        case eStep::Done:
            return;
        }
        player.sentAt = Clock::now();
        player.inFlight = client_.Send(std::move(request));
    }

    // Counts every failure but keeps the text of only the first five, so a run that fails
    // throughout still gives a short report.
    void Note(std::size_t& counter, const std::string& what) {
        ++counter;
        if (report_.samples.size() < 5) report_.samples.push_back(what);
    }

    // Judges the reply to the step just sent and chooses the next one. Failures are noted and the
    // cycle goes on, except after a failed creation, where there is no code to continue with.
    void Check(std::size_t i, const engine::HttpResult& result) {
        Player& player = players_[i];
        const std::string who =
            "player " + std::to_string(i) + " round " + std::to_string(player.round) + ": ";
        switch (player.step) {
        case eStep::Create: {
            const CloudUpload upload = CloudSave::ReadUpload(result);
            if (!upload.stored || !upload.issuedCode) {
                Note(report_.failed,
                     who + "first upload: " + (upload.stored ? "no code issued" : upload.message));
                player.step = eStep::Done;
                return;
            }
            player.code = *upload.issuedCode;
            player.step = eStep::ReadBack;
            return;
        }
        case eStep::Upload: {
            const CloudUpload upload = CloudSave::ReadUpload(result);
            if (!upload.stored) Note(report_.failed, who + "upload: " + upload.message);
            // A code may be issued only when a record is created, so a second one means the server
            // took a known address for a new one.
            if (upload.issuedCode) Note(report_.failed, who + "a second code was issued");
            player.step = eStep::ReadBack;
            return;
        }
        case eStep::ReadBack: {
            const CloudRetrieval retrieval = CloudSave::ReadRetrieval(result);
            if (retrieval.kind == eCloudReply::NotFound)
                Note(report_.lost, who + "the record is gone");
            else if (retrieval.kind != eCloudReply::Record)
                Note(report_.failed, who + "read back: " + retrieval.message);
            else if (retrieval.cloud.player_data != player.lastData)
                Note(report_.mixed, who + "read back " + retrieval.cloud.player_data);
            player.step = eStep::StealRead;
            return;
        }
        case eStep::StealRead:
            // Anything but a 403 counts here, including a request that failed for another reason.
            if (result.status != 403)
                Note(report_.acceptedWithoutCode, who + "read another's record without its code");
            player.step = eStep::StealWrite;
            return;
        case eStep::StealWrite:
            if (result.status != 403)
                Note(report_.acceptedWithoutCode, who + "wrote another's record without its code");
            // With two rounds, round 0 becomes 1 and leads to Upload; then 1 becomes 2 and the
            // player is Done.
            player.step = ++player.round < options_.rounds ? eStep::Upload : eStep::Done;
            return;
        case eStep::Done:
            return;
        }
    }

    const LoadOptions& options_;
    engine::HttpClient client_;
    std::vector<Player> players_;
    std::vector<double> latencies_;
    LoadReport report_;
};

} // namespace

std::string LoadReport::Summary() const {
    char text[512];
    // The figures are cut off at the buffer's size if need be; the samples are appended to the
    // string afterwards and have no such limit.
    std::snprintf(text, sizeof text,
                  "%zu requests in %.2f s: %.0f requests/s, p50 %.1f ms, p99 %.1f ms, max %.1f ms; "
                  "lost %zu, mixed %zu, accepted without code %zu, failed %zu%s",
                  requests, seconds, RequestsPerSecond(), p50Ms, p99Ms, maxMs, lost, mixed,
                  acceptedWithoutCode, failed, finished ? "" : "; stopped at the deadline");
    std::string out = text;
    for (const std::string& sample : samples)
        out += "\n  " + sample;
    return out;
}

LoadReport LoadRun::Run(const LoadOptions& options) {
    // The bounds protect the arithmetic above: no servers would mean a remainder by zero. The
    // returned report has finished left false, so it does not count as clean.
    if (options.servers.empty() || options.clients < 2 || options.rounds < 1) {
        LoadReport nothing;
        nothing.samples.push_back("a run needs a server, two players and a round");
        return nothing;
    }
    return Runner(options).Go();
}

} // namespace cloud
