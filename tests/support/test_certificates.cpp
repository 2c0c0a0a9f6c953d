// Test certificates with OpenSSL: EC P-256 keys, X.509 v3 with the extensions a client checks.
#include "tests/support/test_certificates.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace engine::testing {
namespace {

// Builds a throwaway certificate authority and a server certificate signed by it, and returns
// both, with the server's private key, as PEM text. MakeTestCertificates sets the order: the
// authority's key and certificate must exist before the server certificate can name and be signed
// by them. OpenSSL objects sit in owning pointers, so when Require turns a failed call into an
// exception, those already made are freed. TempFile puts text on disk for code that needs a path.
template <class T, void (*Free)(T*)>
struct Deleter {
  void operator()(T* p) const { Free(p); }
};
using Key = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY, EVP_PKEY_free>>;
using Certificate = std::unique_ptr<X509, Deleter<X509, X509_free>>;
using Bio = std::unique_ptr<BIO, Deleter<BIO, BIO_free_all>>;

void Require(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("test certificates: ") + what + " failed");
}

Key NewKey() {
  Key key(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"));
  Require(key != nullptr, "key generation");
  return key;
}

void AddExtension(X509* certificate, X509* issuer, int nid, const char* value) {
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  // Extension values are worked out from these two certificates: "hash" digests the subject's
  // public key, so that must be set already, and "keyid:always" copies the issuer's subject key
  // identifier and fails if it has none.
  X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
  X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
  Require(extension != nullptr, "making an extension");
  // X509_add_ext stores a copy, so ours is freed before the check, which may throw.
  const int added = X509_add_ext(certificate, extension, -1);
  X509_EXTENSION_free(extension);
  Require(added == 1, "adding an extension");
}

// `issuer` null: self-signed by `key`.
Certificate NewCertificate(const std::string& commonName, EVP_PKEY* key, X509* issuer, EVP_PKEY* issuerKey,
                           long serial) {
  Certificate certificate(X509_new());
  Require(certificate != nullptr, "X509_new");
  X509* c = certificate.get();
  // The field counts from zero: 2 means v3, which extensions require.
  Require(X509_set_version(c, 2) == 1, "setting the version");
  Require(ASN1_INTEGER_set(X509_get_serialNumber(c), serial) == 1, "setting the serial number");
  Require(X509_gmtime_adj(X509_getm_notBefore(c), -3600) != nullptr, "setting the start");
  Require(X509_gmtime_adj(X509_getm_notAfter(c), 86400) != nullptr, "setting the end");
  Require(X509_set_pubkey(c, key) == 1, "setting the key");
  X509_NAME* name = X509_get_subject_name(c);
  Require(X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8,
                                     reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1, 0) == 1,
          "naming the subject");
  // When self-signed, `name` points into this same certificate, so the common name must be filled
  // in before it is copied as issuer.
  Require(X509_set_issuer_name(c, issuer != nullptr ? X509_get_subject_name(issuer) : name) == 1, "naming the issuer");
  X509* signer = issuer != nullptr ? issuer : c;
  AddExtension(c, signer, NID_subject_key_identifier, "hash");
  if (issuer == nullptr) {
    AddExtension(c, signer, NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(c, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
  } else {
    AddExtension(c, signer, NID_authority_key_identifier, "keyid:always");
    AddExtension(c, signer, NID_basic_constraints, "critical,CA:FALSE");
    AddExtension(c, signer, NID_key_usage, "critical,digitalSignature");
    AddExtension(c, signer, NID_ext_key_usage, "serverAuth");
    AddExtension(c, signer, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
  }
  // The signature covers every field and extension, so it comes last. Success returns the
  // signature's length, not 1.
  Require(X509_sign(c, issuerKey, EVP_sha256()) > 0, "signing");
  return certificate;
}

template <class Write>
std::string Pem(Write write) {
  Bio bio(BIO_new(BIO_s_mem()));
  Require(bio != nullptr && write(bio.get()) == 1, "writing PEM");
  char* data = nullptr;
  // `data` points into the BIO's own buffer and has no terminator, so the text is copied by length
  // before the BIO is freed.
  const long length = BIO_get_mem_data(bio.get(), &data);
  return std::string(data, static_cast<size_t>(length));
}

}  // namespace

TestCertificates MakeTestCertificates(const std::string& authorityName) {
  // Shared by all calls in the process, so numbers don't repeat even between authorities of the
  // same name: the first call takes 1 and 2, the next 3 and 4.
  static std::atomic<long> serial{1};
  Key caKey = NewKey();
  Certificate ca = NewCertificate(authorityName, caKey.get(), nullptr, caKey.get(), serial++);
  Key serverKey = NewKey();
  Certificate server = NewCertificate("127.0.0.1", serverKey.get(), ca.get(), caKey.get(), serial++);
  TestCertificates made;
  made.caPem = Pem([&](BIO* bio) { return PEM_write_bio_X509(bio, ca.get()); });
  made.serverCertPem = Pem([&](BIO* bio) { return PEM_write_bio_X509(bio, server.get()); });
  made.serverKeyPem = Pem(
      [&](BIO* bio) { return PEM_write_bio_PrivateKey(bio, serverKey.get(), nullptr, nullptr, 0, nullptr, nullptr); });
  return made;
}

TempFile::TempFile(const std::string& text, const std::string& suffix) {
  const char* folder = std::getenv("TMPDIR");
  std::string pattern =
      std::string(folder != nullptr && folder[0] != '\0' ? folder : "/tmp") + "/quintara-XXXXXX" + suffix;
  // mkstemps replaces the six X's in place, so `pattern` becomes the real path. The length tells
  // it how much tail to skip: 4 for ".pem".
  const int fd = mkstemps(pattern.data(), static_cast<int>(suffix.size()));
  Require(fd >= 0, "making a temporary file");
  const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  close(fd);
  path_ = pattern;
  Require(written, "writing a temporary file");
}

TempFile::~TempFile() { std::remove(path_.c_str()); }

}  // namespace engine::testing
