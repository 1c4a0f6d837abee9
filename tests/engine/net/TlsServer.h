#pragma once
// An HTTPS server on 127.0.0.1 with a freshly made self-signed certificate,
// which no system CA store trusts.
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <string>
#include <thread>

class SelfSignedTlsServer {
 public:
  SelfSignedTlsServer() : key_(EVP_EC_gen("P-256")), cert_(MakeCert(key_)), server_(cert_, key_) {
    server_.Get("/ok",
                [](const httplib::Request&, httplib::Response& res) { res.set_content("secret", "text/plain"); });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() before the accept loop has started would be lost and leave the
    // thread in accept() for good, so don't hand the server out until it runs.
    while (port_ > 0 && !server_.is_running()) std::this_thread::yield();
  }
  ~SelfSignedTlsServer() {
    server_.stop();
    thread_.join();
    X509_free(cert_);
    EVP_PKEY_free(key_);
  }
  SelfSignedTlsServer(const SelfSignedTlsServer&) = delete;
  SelfSignedTlsServer& operator=(const SelfSignedTlsServer&) = delete;

  bool valid() const { return key_ && cert_ && server_.is_valid() && port_ > 0; }
  std::string Url(const std::string& path) const { return "https://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  static X509* MakeCert(EVP_PKEY* key) {
    if (!key) return nullptr;
    X509* x = X509_new();
    ASN1_INTEGER_set(X509_get_serialNumber(x), 1);
    X509_gmtime_adj(X509_getm_notBefore(x), 0);
    X509_gmtime_adj(X509_getm_notAfter(x), 3600);
    X509_set_pubkey(x, key);
    X509_NAME* name = X509_get_subject_name(x);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    X509_set_issuer_name(x, name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, x, x, nullptr, nullptr, 0);
    if (X509_EXTENSION* san = X509V3_EXT_conf_nid(nullptr, &ctx, NID_subject_alt_name, "IP:127.0.0.1")) {
      X509_add_ext(x, san, -1);
      X509_EXTENSION_free(san);
    }
    X509_sign(x, key, EVP_sha256());
    return x;
  }

  EVP_PKEY* key_;
  X509* cert_;
  httplib::SSLServer server_;
  std::thread thread_;
  int port_ = 0;
};
