// The texts the network layer writes and masks: form bodies as browsers
// encode them, and log lines that must not carry an address or a secret.

#include "engine/core/Redaction.h"
#include "engine/net/FormEncoding.h"

#include <gtest/gtest.h>

namespace {

TEST(FormEncodingTest, EscapesAsBrowsersDo) {
    struct Case {
        const char* text;
        const char* encoded;
    };
    // Escaping works byte by byte: the two UTF-8 bytes C3 A9 become two escapes, and a line break
    // becomes %0D%0A. The tilde is escaped, while * - . and _ pass through.
    const Case cases[] = {
        {"plain-Text_0.9*", "plain-Text_0.9*"},
        {"two words", "two+words"},
        {"a+b@c.d", "a%2Bb%40c.d"},
        {R"({"k":[1,0]})", "%7B%22k%22%3A%5B1%2C0%5D%7D"},
        {"100%&=?/~", "100%25%26%3D%3F%2F%7E"},
        {"\xC3\xA9\r\n", "%C3%A9%0D%0A"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::FormEncoding::Escape(c.text), c.encoded) << c.text;
    // Pairs keep their order, and an empty name with an empty value still writes its separator and
    // equals sign, hence the trailing "&=".
    EXPECT_EQ(engine::FormEncoding::Encode({{"email", "x@y.z"}, {"data", "{}"}, {"", ""}}),
              "email=x%40y.z&data=%7B%7D&=");
}

TEST(RedactionTest, AddressesAndKnownSecretsNeverReachALine) {
    // The list of secrets is shared by the whole process, so it is emptied before the test and
    // again at its end.
    engine::Redaction::ForgetSecrets();
    engine::Redaction::AddSecret("K7T9H8BX6GV2AP2O");
    engine::Redaction::AddSecret("short"); // too short to mask without eating words
    struct Case {
        const char* line;
        const char* shown;
    };
    // A doubled secret gives two marks in running text but a single one after the x-lintas-secret
    // header name. Brackets around an address are kept, which is why the mark appears as
    // <<e-mail>>.
    const Case cases[] = {
        {"upload for budi.santoso+bus@mail.example.co.id failed", "upload for <e-mail> failed"},
        {"<ani@example.org>, joko@example.org", "<<e-mail>>, <e-mail>"},
        {"code K7T9H8BX6GV2AP2O sent", "code <secret> sent"},
        {"x-lintas-secret: K7U9Q2JV2XB4BE3MN9J0S6SF8QG8IR6Y", "x-lintas-secret: <secret>"},
        {"sent K7U9Q2JV2XB4BE3MN9J0S6SF8QG8IR6Y", "sent <secret><secret>"},
        {"a lone @ and a@ and @b stay", "a lone @ and a@ and @b stay"},
        {"short words stay short", "short words stay short"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::Redaction::Apply(c.line), c.shown) << c.line;
    engine::Redaction::ForgetSecrets();
    // The same text now passes unchanged, so it was masked because it was registered and not
    // because of its shape.
    EXPECT_EQ(engine::Redaction::Apply("K7T9H8BX6GV2AP2O"), "K7T9H8BX6GV2AP2O");
}

} // namespace
