// Certificates are checked: a server whose certificate no trusted
// authority signed is refused, and the same server is reached once its
// authority is the client's CA file (what a phone build ships).

#include "engine/net/HttpClient.h"
#include "tests/engine/net/LoopbackServer.h"
#include "tests/engine/net/NetTestKit.h"
#include "tests/testkit/TestOutput.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

struct Certificate {
    std::filesystem::path cert;
    std::filesystem::path key;
};

// A self-signed certificate for 127.0.0.1, made with the openssl tool.
Certificate MakeCertificate(const std::filesystem::path& dir) {
    Certificate made{dir / "cert.pem", dir / "key.pem"};
    const std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 "
                                "-addext subjectAltName=IP:127.0.0.1 -keyout '" +
                                made.key.string() + "' -out '" + made.cert.string() + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return {};
    return made;
}

TEST(TlsTest, AnUntrustedCertificateIsRefusedAndATrustedOneServes) {
    const auto dir = testkit::FreshDir("TlsTest");
    const Certificate certificate = MakeCertificate(dir);
    if (certificate.cert.empty()) GTEST_SKIP() << "the openssl tool is missing; install openssl";

    nettest::LoopbackServer<httplib::SSLServer> https(certificate.cert.c_str(), certificate.key.c_str());
    ASSERT_TRUE(https.server.is_valid());
    https.server.Get("/hello", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("over tls", "text/plain");
    });
    https.Start();

    engine::HttpClient systemStore;
    const auto refused = nettest::Fetch(systemStore, engine::HttpRequest::Get(https.Url("/hello")));
    EXPECT_EQ(refused.outcome, engine::eHttpOutcome::NetworkError);
    EXPECT_NE(refused.error.find("certificate"), std::string::npos) << refused.error;

    engine::HttpClient ownStore(engine::HttpClientConfig{certificate.cert});
    const auto served = nettest::Fetch(ownStore, engine::HttpRequest::Get(https.Url("/hello")));
    EXPECT_EQ(served.outcome, engine::eHttpOutcome::Ok) << served.error;
    EXPECT_EQ(served.body, "over tls");
}

} // namespace
