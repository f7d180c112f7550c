// fuzz-libs: lintas_game
// What the cloud can answer, read as the game reads it: a retrieval's body
// (the reply, then the record inside it), a record on its own, and a bare
// array through JsonHelper. Besides the sanitizers, the readers' promises
// are checked: a record or reply that reads writes back to the same
// values, no list passes its bound, and every retrieval ends with a kind
// and, when it is no record, a message.

#include "game/Essentials/CloudData.h"
#include "game/Essentials/CloudSave.h"
#include "game/Essentials/GameData.h"
#include "game/Essentials/JsonHelper.h"
#include "tests/fuzz/FuzzTarget.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void Expect(bool holds, const char* promise) {
    if (holds) return;
    std::fprintf(stderr, "fuzz_Cloud: broken promise: %s\n", promise);
    std::abort();
}

void CheckRecord(const GameData& data) {
    for (const auto* list :
         {&data.player_liveries, &data.player_velg, &data.player_bumper_depan, &data.player_bumper_belakang,
          &data.player_strobe, &data.player_klakson, &data.player_bimbaro})
        Expect(list->size() <= GameData::MAX_LIST_ENTRIES, "no list passes its bound");
    const GameDataRead again = GameData::FromJson(data.ToJson());
    Expect(again.data && *again.data == data, "a record writes back to the same values");
    std::size_t entries = 0;
    for (const auto* list :
         {&data.player_liveries, &data.player_velg, &data.player_bumper_depan, &data.player_bumper_belakang,
          &data.player_strobe, &data.player_klakson, &data.player_bimbaro})
        entries += list->size();
    Expect(data.UnlockWrites().size() == 3 + entries,
           "a restore writes the balance, two bodies and each entry");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    engine::HttpResult reply;
    reply.outcome = engine::eHttpOutcome::Ok;
    reply.status = 200;
    reply.body = text;
    const CloudRetrieval retrieval = CloudSave::ReadRetrieval(reply);
    if (retrieval.kind == eCloudReply::Record)
        CheckRecord(retrieval.record);
    else
        Expect(!retrieval.message.empty(), "a retrieval that is no record says why");

    const CloudDataRead cloud = CloudData::FromJson(text);
    if (cloud.data) {
        const CloudDataRead again = CloudData::FromJson(cloud.data->ToJson());
        Expect(again.data && *again.data == *cloud.data, "a reply writes back to the same texts");
    } else {
        Expect(!cloud.problem.empty(), "a refused reply says why");
    }

    const GameDataRead record = GameData::FromJson(text);
    if (record.data)
        CheckRecord(*record.data);
    else
        Expect(!record.problem.empty(), "a refused record says why");

    (void)JsonHelper::getJsonArray<int>(text);
    (void)JsonHelper::getJsonArray<std::string>(text);
    return 0;
}
