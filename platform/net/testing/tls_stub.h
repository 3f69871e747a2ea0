// A one-page HTTPS server on 127.0.0.1 for tests, with a certificate made for the run: its own
// test CA, self-signed for the address 127.0.0.1, written to caFile() for the client to trust.
// Header-only, test code only (links OpenSSL).
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <thread>

namespace net::testing {

// The constructor makes the key, the certificate and the TLS context, then starts one thread that
// serves clients in turn. All that the thread uses is set before it starts and released after it
// is joined, so no lock is needed.
class TlsStub {
 public:
  TlsStub(std::string caFile, std::string body)
      : caFile_(std::move(caFile)), body_(std::move(body)) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Valid from 60 seconds before now until 3600 after it, so a client that checks at once is not
    // ahead of the start.
    X509_gmtime_adj(X509_getm_notBefore(cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("Velmar test"), -1, -1, 0);
    // Issuer and subject are the same name and the certificate's own key signs it below, so one
    // certificate serves both as the server's and as the CA the client loads.
    X509_set_issuer_name(cert, name);
    X509V3_CTX v3;
    X509V3_set_ctx(&v3, cert, cert, nullptr, nullptr, 0);
    // Clients connect by address, which is matched against an IP entry in subjectAltName and not
    // against the CN. Each text is split at its first '=', so the second gives "basicConstraints"
    // and "critical,CA:TRUE".
    for (const char* ext : {"subjectAltName=IP:127.0.0.1", "basicConstraints=critical,CA:TRUE"}) {
      std::string text(ext);
      std::size_t eq = text.find('=');
      X509_EXTENSION* e =
          X509V3_EXT_conf(nullptr, &v3, text.substr(0, eq).c_str(), text.substr(eq + 1).c_str());
      X509_add_ext(cert, e, -1);
      X509_EXTENSION_free(e);
    }
    // The signature covers every field and extension, so it has to come after all of them are set.
    X509_sign(cert, key, EVP_sha256());
    if (FILE* f = std::fopen(caFile_.c_str(), "w")) {
      PEM_write_X509(f, cert);
      std::fclose(f);
    }
    ctx_ = SSL_CTX_new(TLS_server_method());
    SSL_CTX_use_certificate(ctx_, cert);
    SSL_CTX_use_PrivateKey(ctx_, key);
    // The context keeps its own references to both, so the local ones can go.
    X509_free(cert);
    EVP_PKEY_free(key);

    listen_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(listen_, 8);
    getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    stop_ = eventfd(0, EFD_CLOEXEC);
    thread_ = std::thread([this] { serve(); });
  }
  ~TlsStub() {
    std::uint64_t one = 1;
    // The write makes stop_ readable, which wakes the poll in serve(). The join must come before
    // the closes and SSL_CTX_free, as the thread uses all three until it returns.
    [[maybe_unused]] ssize_t w = ::write(stop_, &one, sizeof one);
    thread_.join();
    ::close(stop_);
    ::close(listen_);
    SSL_CTX_free(ctx_);
    std::remove(caFile_.c_str());
  }
  TlsStub(const TlsStub&) = delete;
  TlsStub& operator=(const TlsStub&) = delete;

  std::string base() const { return "https://127.0.0.1:" + std::to_string(port_); }
  const std::string& caFile() const { return caFile_; }

 private:
  void serve() {
    for (;;) {
      pollfd p[2] = {{stop_, POLLIN, 0}, {listen_, POLLIN, 0}};
      // The stop is looked at first, so a connection that is waiting at the same moment is not
      // taken any more.
      if (::poll(p, 2, -1) <= 0 || (p[0].revents & POLLIN)) return;
      int c = accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
      if (c < 0) continue;
      timeval tv{5, 0};  // a client that stops talking cannot hold the stub
      setsockopt(c, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
      SSL* ssl = SSL_new(ctx_);
      SSL_set_fd(ssl, c);
      // A client that rejects the certificate makes the handshake fail here; its connection is
      // dropped and the loop goes on to the next one.
      if (SSL_accept(ssl) == 1) {
        std::string in;
        char buf[1024];
        // The blank line may be split between two reads, so the search runs over all that has come
        // in. The request itself is ignored: each one gets the same page.
        while (in.find("\r\n\r\n") == std::string::npos) {
          int n = SSL_read(ssl, buf, sizeof buf);
          if (n <= 0) break;
          in.append(buf, static_cast<std::size_t>(n));
        }
        std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body_.size()) +
                            "\r\nConnection: close\r\n\r\n" + body_;
        SSL_write(ssl, reply.data(), static_cast<int>(reply.size()));
        SSL_shutdown(ssl);
      }
      SSL_free(ssl);
      ::close(c);
    }
  }

  std::string caFile_;
  std::string body_;
  SSL_CTX* ctx_ = nullptr;
  int listen_ = -1;
  int stop_ = -1;
  int port_ = 0;
  std::thread thread_;
};

}  // namespace net::testing
