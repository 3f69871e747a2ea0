// The HTTP client against a stub server on 127.0.0.1.
#include "platform/net/http_client.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "platform/net/testing/http_stub.h"
#include "platform/net/testing/loopback_listener.h"
#include "platform/net/testing/tls_stub.h"
#include "platform/net/url.h"

namespace net {
namespace {

using testing::HttpStub;
using testing::StubAnswer;
using testing::StubRequest;

TEST(UrlTest, ValuesAreEncodedAndAddressesKeepTheirScheme) {
  EXPECT_EQ(percentEncode("DL1ABC"), "DL1ABC");
  // The last two bytes are one letter in UTF-8; each byte is encoded by itself, with upper-case
  // digits.
  EXPECT_EQ(percentEncode("a b;c&d=e/\xC3\xA4"), "a%20b%3Bc%26d%3De%2F%C3%A4");
  EXPECT_EQ(percentEncode(""), "");
  // Spaces around an address are dropped. "httpbin" starts like a scheme but has no "://", so it
  // still gets one.
  struct Case {
    const char* address;
    const char* url;
  } cases[] = {
      {"cb.example/cb/", "http://cb.example/cb/"},
      {"http://cb.example", "http://cb.example"},
      {"HTTPS://cb.example/x", "HTTPS://cb.example/x"},  // https is kept, not fetched as http
      {" host/dxs/page.html ", "http://host/dxs/page.html"},
      {"httpbin", "http://httpbin"},
  };
  for (const Case& c : cases) EXPECT_EQ(withScheme(c.address), c.url) << c.address;
}

TEST(UrlTest, AHostGivesItsPortOnlyAfterOneColon) {
  // In the rows with port 0 the host is the whole trimmed text, colon included, so a bad port
  // stays visible in the host and is not silently cut off.
  struct Case {
    const char* text;
    const char* host;
    int port;
  } cases[] = {
      {"dxc.example.org:7300", "dxc.example.org", 7300},
      {" shack-pi:4533 ", "shack-pi", 4533},
      {"dxc.example.org", "dxc.example.org", 0},
      {"fe80::1", "fe80::1", 0},  // IPv6: several colons, no port
      {"dxc.example.org:", "dxc.example.org:", 0},
      {"dxc.example.org:73x", "dxc.example.org:73x", 0},
      {"dxc.example.org:0", "dxc.example.org:0", 0},
      {"dxc.example.org:65536", "dxc.example.org:65536", 0},
      {"dxc.example.org:-23", "dxc.example.org:-23", 0},
      {"", "", 0},
  };
  for (const Case& c : cases) {
    const HostPort got = splitHostPort(c.text);
    EXPECT_EQ(got.host, c.host) << c.text;
    EXPECT_EQ(got.port, c.port) << c.text;
  }
}

TEST(HttpClientTest, FetchesTheBodyAndSendsTheAgent) {
  HttpStub stub([](const StubRequest& r) {
    // Any other request line gets "?", so the expected body also proves that the method and path
    // arrived as written.
    return HttpStub::reply(200, r.line == "GET /cb/DL1ABC HTTP/1.1" ? "csign DL1ABC" : "?");
  });
  HttpClient client("Velmar Packet Radio");
  EXPECT_EQ(client.fetch(stub.base() + "/cb/DL1ABC"), "csign DL1ABC");
  // The stub records a request before it calls the handler, so the count is settled by the time
  // fetch() has the answer.
  ASSERT_EQ(stub.requests().size(), 1u);
  EXPECT_NE(stub.requests()[0].headers.find("User-Agent: Velmar Packet Radio\r\n"),
            std::string::npos);
  EXPECT_EQ(client.lastError(), "");
  client.close();
  client.close();  // a second close is harmless
  EXPECT_EQ(client.fetch(stub.base() + "/cb/DL1ABC"), "csign DL1ABC");  // usable after close
}

TEST(HttpClientTest, ProxyAndItsPortCarryTheRequest) {
  // The stub plays the proxy and echoes the request line, so the body shows the form in which the
  // client asked.
  HttpStub proxy([](const StubRequest& r) { return HttpStub::reply(200, "via proxy " + r.line); });
  HttpClient client("VELMAR QSO Input");
  // The spaces are there on purpose: proxy() is expected to give the name without them.
  client.setProxy("  127.0.0.1 ");
  client.setProxyPort(proxy.port());
  EXPECT_EQ(client.proxy(), "127.0.0.1");
  // The target host does not exist; only the proxy is reached, with the full address.
  EXPECT_EQ(client.fetch("http://cb.invalid/cb/X"),
            "via proxy GET http://cb.invalid/cb/X HTTP/1.1");
}

TEST(HttpClientTest, FailuresGiveAnEmptyAnswer) {
  struct Case {
    const char* name;
    StubAnswer answer;
    bool unanswered;  // the server gave nothing usable, as opposed to a refusal
  } cases[] = {
      {"error page", HttpStub::reply(500, "<html>Internal error</html>"), false},
      {"not found", HttpStub::reply(404, "<html>Not found</html>"), false},
      {"over-long", HttpStub::reply(200, std::string(5000, 'x')), false},
      {"malformed", {"HELLO THERE\r\n\r\n"}, true},
      {"closed mid-body", {"HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nonly ten b"}, true},
      {"never answers", {"", true}, true},
  };
  for (const Case& c : cases) {
    // The handler keeps a reference to the row, which outlives the stub: the stub is destroyed at
    // the end of each turn. Its destructor also ends the connection that the "never answers" row
    // holds open.
    HttpStub stub([&c](const StubRequest&) { return c.answer; });
    HttpClient client("Velmar");
    // The over-long row's 5000 bytes are 904 above this limit; the other bodies are far below it.
    client.maxBody = 4096;
    // This is what ends the "never answers" row, whose stub would otherwise stay silent until it
    // is destroyed.
    client.totalTimeout = std::chrono::milliseconds(300);
    // The query carries a password so that the check below can show that the error text does not
    // repeat it.
    EXPECT_EQ(client.fetch(stub.base() + "/x?password=secret"), "") << c.name;
    EXPECT_NE(client.lastError(), "") << c.name;
    EXPECT_EQ(client.lastError().find("secret"), std::string::npos) << c.name;
    EXPECT_EQ(client.lastUnanswered(), c.unanswered) << c.name;
  }
  HttpClient client("Velmar");
  client.connectTimeout = std::chrono::milliseconds(300);
  // Nobody listens there, and no other test program running beside is given the port meanwhile.
  int port = 0;
  const int refusing = testing::holdRefusingPort(port);
  ASSERT_GE(refusing, 0);
  EXPECT_EQ(client.fetch("http://127.0.0.1:" + std::to_string(port) + "/"), "");
  // A refused connection counts as unanswered, like silence and unlike a 404, because no server
  // gave a reply.
  EXPECT_TRUE(client.lastUnanswered());
  ::close(refusing);
  EXPECT_EQ(client.fetch("file:///etc/passwd"), "");  // only http and https
}

TEST(HttpClientTest, TheDeadlineAndTheAbortFlagEndASilentServersFetch) {
  HttpStub stub([](const StubRequest&) { return StubAnswer{"", true}; });
  HttpClient client("Velmar");
  // Set far beyond the deadline of 300 ms, so that only the deadline can end the first fetch in
  // time. The bound of 10 s checked below lies between the two and tells them apart.
  client.totalTimeout = std::chrono::seconds(30);
  client.deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(client.fetch(stub.base() + "/"), "");
  EXPECT_TRUE(client.lastUnanswered());
  // The deadline is a point in time and not a length per fetch, so once passed it holds for later
  // fetches too.
  EXPECT_EQ(client.fetch(stub.base() + "/"), "");  // the budget is spent: no second request
  EXPECT_EQ(stub.requests().size(), 1u);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));

  std::atomic<bool> abort{false};
  // The spent deadline has to be lifted first, or it would end the next fetch before the flag
  // could play a part.
  client.deadline = std::chrono::steady_clock::time_point::max();
  client.abort = &abort;
  std::thread stopper([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    abort = true;
  });
  // The stub's thread is still holding the first connection, so this one waits in the listen
  // queue; to the client that is the same silence. About 200 ms later the flag ends it, long
  // before the 30 s.
  EXPECT_EQ(client.fetch(stub.base() + "/"), "");
  EXPECT_TRUE(client.lastUnanswered());
  stopper.join();
}

TEST(HttpClientTest, HttpsWithTheServersCertificateCheckedAgainstTheCa) {
  // The process id keeps test programs that run side by side from writing the same file. The stub
  // creates it and removes it when destroyed.
  std::string ca = (std::filesystem::temp_directory_path() /
                    ("velmar-test-ca-" + std::to_string(getpid()) + ".pem"))
                       .string();
  testing::TlsStub stub(ca, "<Key>K1</Key>");
  HttpClient client("VELMAR QSO Input");
  client.totalTimeout = std::chrono::milliseconds(5000);
  // This fetch must come before caFile is set: its failure shows that certificates are checked at
  // all, without which the success below would prove nothing.
  EXPECT_EQ(client.fetch(stub.base() + "/bin/xml"), "");  // not signed by a CA the system trusts
  EXPECT_NE(client.lastError(), "");
  client.caFile = stub.caFile();
  EXPECT_EQ(client.fetch(stub.base() + "/bin/xml"), "<Key>K1</Key>");
}

}  // namespace
}  // namespace net
