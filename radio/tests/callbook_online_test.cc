// The online callbook against a stub server answering with recorded pages.
#include "radio/callbook_online.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/net/testing/http_stub.h"

namespace radio {
namespace {

using net::testing::HttpStub;
using net::testing::StubAnswer;
using net::testing::StubRequest;

// The grid is in lower case here so that the look-up has to raise it to JO62QM.
const std::string kFound =
    "<?xml version=\"1.0\" ?><QRZDatabase><Callsign><call>DL1ABC</call><fname>HANS</fname>"
    "<name>MEIER</name><addr1>Hauptstr. 1</addr1><addr2>10115 Berlin</addr2>"
    "<country>Germany</country><grid>jo62qm</grid></Callsign></QRZDatabase>";

// Answers by path (the request line without "GET " and " HTTP/1.1"); 404 for anything else.
HttpStub recorded(std::map<std::string, StubAnswer> pages) {
  return HttpStub([pages = std::move(pages)](const StubRequest& r) {
    std::string path = r.line.substr(4, r.line.size() - 4 - 9);
    auto it = pages.find(path);
    return it != pages.end() ? it->second : HttpStub::reply(404, "not here");
  });
}

OnlineCallbookSettings plain(const std::string& address) {
  OnlineCallbookSettings s;
  s.address = address;
  return s;
}

std::vector<std::string> paths(const HttpStub& stub) {
  std::vector<std::string> out;
  // 13 is the 4 bytes of "GET " plus the 9 of " HTTP/1.1": a request line of 23 bytes for
  // /cb/DL1ABC leaves the 10 of the path.
  for (const StubRequest& r : stub.requests()) out.push_back(r.line.substr(4, r.line.size() - 13));
  return out;
}

TEST(OnlineCallbookTest, PlainPageOfTheTrimmedCallFromItsFirstCsign) {
  HttpStub stub = recorded(
      {{"/cb/DL1ABC", HttpStub::reply(200, "<html>junk csign=DL1ABC<div><p>HANS MEIER</p>")}});
  for (std::string address : {stub.base(), stub.base().substr(7)}) {  // with and without scheme
    OnlineCallbook book(plain(address));
    EXPECT_EQ(book.hostAddress(), stub.base().substr(7));
    OnlineAnswer a = book.lookUp(" DL1ABC ");
    ASSERT_TRUE(a.fields) << address;
    EXPECT_FALSE(a.accessRefused);
  }
  EXPECT_EQ(paths(stub), (std::vector<std::string>{"/cb/DL1ABC", "/cb/DL1ABC"}));
  OnlineCallbook book(plain(stub.base()));
  EXPECT_FALSE(book.lookUp("OE1XYZ").fields);  // error page: no data, no message
  // Ending twice must do no harm, and a look-up after it must not reach the server. The count of 3
  // below is made up of the two look-ups in the loop and the one for OE1XYZ.
  book.end();
  book.end();
  EXPECT_FALSE(book.lookUp("DL1ABC").fields);  // ended: no further look-ups
  EXPECT_EQ(stub.requests().size(), 3u);
}

TEST(OnlineCallbookTest, XmlLoginDecidesWhetherTheLookUpIsSent) {
  // The stub compares whole paths, so this text also fixes the escaping. The password p@ss;w
  // becomes p%40ss%3Bw; a bare semicolon would end the parameter, since semicolons separate them.
  const std::string login = "/bin/xml?username=dl1abc;password=p%40ss%3Bw;agent=Velmar%200%2E1";
  // Refused and unanswered are kept apart: a login reply that opens no access sets accessRefused,
  // while silence or a malformed reply fills only the unanswered text. An over-long page or an
  // unknown call sets neither and just gives no fields.
  struct Case {
    const char* name;
    StubAnswer login;
    StubAnswer result;
    bool lookedUp, found, refused;
    const char* error;
    const char* alert;
    bool unanswered = false;
  } cases[] = {
      {"key", HttpStub::reply(200, "<Key>K1</Key>"), HttpStub::reply(200, kFound), true, true,
       false, "", ""},
      {"error and subscription", HttpStub::reply(200, "<Error>Busy</Error><SubExp>2027</SubExp>"),
       HttpStub::reply(200, kFound), true, true, false, "Busy", "2027"},
      {"key and alert",
       HttpStub::reply(200, "<Key>K1</Key><Alert>Pay up</Alert>"),
       {},
       false,
       false,
       true,
       "",
       "Pay up"},
      {"error page",
       HttpStub::reply(500, "<html><Key>K1</Key></html>"),
       {},
       false,
       false,
       true,
       "",
       ""},
      {"tags the wrong way round",
       HttpStub::reply(200, "</Key>K1<Key>"),
       {},
       false,
       false,
       true,
       "",
       ""},
      {"over-long answer", HttpStub::reply(200, "<Key>K1</Key>"),
       HttpStub::reply(200, kFound + std::string(5 * 1024 * 1024, ' ')), true, false, false, "",
       ""},
      {"malformed answer",
       HttpStub::reply(200, "<Key>K1</Key>"),
       {"HTTP/1.1 200\r\nContent-Length: x\r\n\r\n<Callsign>"},
       true,
       false,
       false,
       "",
       "",
       true},
      {"silent login", {"", true}, {}, false, false, false, "", "", true},
      {"silent look-up",
       HttpStub::reply(200, "<Key>K1</Key>"),
       {"", true},
       true,
       false,
       false,
       "",
       "",
       true},
      {"unknown call", HttpStub::reply(200, "<Key>K1</Key>"),
       HttpStub::reply(200, "<Error>Not found</Error>"), true, false, false, "", ""},
  };
  for (const Case& c : cases) {
    // The session key is part of the look-up path. A login reply with a subscription but no key
    // still leads to a look-up, sent with nothing after "s=".
    std::string key = std::string(c.name) == "error and subscription" ? "" : "K1";
    // Each row gets its own stub, so the request count below belongs to that row alone: 1 for the
    // login, 2 when the look-up followed.
    HttpStub stub =
        recorded({{login, c.login}, {"/bin/xml?s=" + key + ";callsign=dl1abc%2Fp", c.result}});
    OnlineCallbookSettings settings;
    settings.xml = true;
    settings.user = "dl1abc";
    settings.password = "p@ss;w";
    // The silent rows can end only by running out of time, so a short budget keeps the test quick.
    settings.budget = std::chrono::milliseconds(300);
    // The second argument sends the XML requests to the stub; settings.address is left unset in
    // this test.
    OnlineCallbook book(settings, stub.base());
    OnlineAnswer a = book.lookUp("dl1abc/p");  // as passed, not trimmed or upper-cased
    EXPECT_EQ(stub.requests().size(), c.lookedUp ? 2u : 1u) << c.name;
    EXPECT_EQ(a.fields.has_value(), c.found) << c.name;
    EXPECT_EQ(a.accessRefused, c.refused) << c.name;
    EXPECT_EQ(a.errorText, c.error) << c.name;
    EXPECT_EQ(a.alertText, c.alert) << c.name;
    EXPECT_EQ(!a.unanswered.empty(), c.unanswered) << c.name;
    if (c.found) {
      EXPECT_EQ((*a.fields)[12], "JO62QM") << c.name;
    }
  }
}

}  // namespace
}  // namespace radio
