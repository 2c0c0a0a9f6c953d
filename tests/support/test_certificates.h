// Certificates made afresh by a test: an authority of its own and a server certificate it signed
// for 127.0.0.1 and localhost, so HTTPS is tested with verification on, trusted through a CA file.
#pragma once

#include <string>

namespace engine::testing {

struct TestCertificates {
  std::string caPem;          // the authority's certificate: what a client is told to trust
  std::string serverCertPem;  // the server's certificate, signed by the authority
  std::string serverKeyPem;   // the server's private key
};

// A new authority and server certificate, valid from an hour ago for a day. `authorityName`
// names the authority, so two sets can be told apart. Throws when OpenSSL fails.
TestCertificates MakeTestCertificates(const std::string& authorityName = "Quintara Test Authority");

// A file holding `text`, removed when this goes.
class TempFile {
 public:
  TempFile(const std::string& text, const std::string& suffix);
  ~TempFile();
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace engine::testing
