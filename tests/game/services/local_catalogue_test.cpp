// The local copy of the server: an https address's path names a file under the folder, and no
// address names anything outside it.
#include "game/services/local_catalogue.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/store_test_folder.h"

namespace quintara {
namespace {

using engine::store_test::StoreTestFolder;

// ReadLocalCopy turns the path of an https address into a file under the given folder and answers
// with the same HttpResponse a download would give, refusing bodies above a byte cap. The tests
// cover addresses that resolve, addresses that try to leave the folder, and the limits of size and
// a missing folder. A path that names no file gives status 404, while an address refused before
// any lookup gives status 0 and an error text.
TEST(LocalCatalogue, AnHttpsAddressNamesAFileUnderTheFolder) {
  StoreTestFolder folder;
  folder.Write("games.json", R"({"games":[]})");
  folder.Write("pictures/a b.png", "picture");
  struct Case {
    const char* url;
    const char* body;
  } cases[] = {
      {"https://games.quintara.example/games.json", R"({"games":[]})"},
      {"https://another.example:8443/games.json?v=3#top", R"({"games":[]})"},  // the host is not looked at
      {"HTTPS://games.quintara.example/pictures/a%20b.png", "picture"},
      {"https://games.quintara.example/pictures/./a%20b.png", "picture"},
  };
  for (const Case& c : cases) {
    engine::HttpResponse response = ReadLocalCopy(folder.Root().string(), c.url, 1000);
    EXPECT_TRUE(response.Ok()) << c.url << ": " << response.error;
    EXPECT_EQ(response.body, c.body) << c.url;
  }
}

TEST(LocalCatalogue, NothingOutsideTheFolderCanBeNamed) {
  StoreTestFolder outside;
  // The file really exists, so an address that got out of the folder would return its text instead
  // of failing for lack of a file.
  outside.Write("secret.txt", "secret");
  StoreTestFolder folder;
  folder.Write("games.json", "{}");
  // The link's own path lies inside the folder, so checking the address text is not enough; the
  // target it resolves to has to be compared with the root.
  std::filesystem::create_symlink(outside.Root() / "secret.txt", folder.Root() / "link.txt");
  // For "../name/secret.txt" the leading ".." is dropped at the root, leaving "/name/secret.txt",
  // which does not exist under the folder, hence 404. In the %2f cases the slashes appear only
  // after decoding, so the path is refused instead.
  const std::string relativeUp = "../" + outside.Root().filename().string() + "/secret.txt";
  struct Case {
    std::string url;
    int status;
    const char* error;  // a part of the error text
  } cases[] = {
      {"http://games.quintara.example/games.json", 0, "not a plain https address"},
      {"file://" + (outside.Root() / "secret.txt").string(), 0, "not a plain https address"},
      {"games.json", 0, "not a plain https address"},
      {"", 0, "not a plain https address"},
      {"https://h/" + relativeUp, 404, "HTTP 404"},  // dot segments end at the root, as on a server
      {"https://h/%2e%2E/" + outside.Root().filename().string() + "/secret.txt", 404, "HTTP 404"},  // encoded, alike
      {"https://h/pictures%2f..%2f..%2fsecret.txt", 0, "leaves the local catalogue"},
      {"https://h/games.json%00.png", 0, "not a plain https address"},
      {"https://h/..%5c..%5csecret.txt", 0, "leaves the local catalogue"},
      {"https://h/link.txt", 0, "leaves the local catalogue"},  // a link out of it
      {"https://h/missing.json", 404, "HTTP 404"},
      {"https://h/", 404, "HTTP 404"},  // the folder itself
  };
  for (const Case& c : cases) {
    engine::HttpResponse response = ReadLocalCopy(folder.Root().string(), c.url, 1000);
    EXPECT_FALSE(response.Ok()) << c.url;
    EXPECT_EQ(response.status, c.status) << c.url;
    EXPECT_TRUE(response.body.empty()) << c.url;
    EXPECT_NE(response.error.find(c.error), std::string::npos) << c.url << ": " << response.error;
  }
}

TEST(LocalCatalogue, AFileOverTheCapOrAMissingFolderIsAnError) {
  StoreTestFolder folder;
  // One byte over the cap of 1000 fails, and the same file passes below with a cap of 1001, so the
  // limit itself is still allowed.
  folder.Write("games.json", std::string(1001, 'x'));
  EXPECT_EQ(ReadLocalCopy(folder.Root().string(), "https://h/games.json", 1000).error,
            "response larger than 1000 bytes");
  EXPECT_TRUE(ReadLocalCopy(folder.Root().string(), "https://h/games.json", 1001).Ok());
  engine::HttpResponse none = ReadLocalCopy((folder.Root() / "nowhere").string(), "https://h/games.json", 1000);
  EXPECT_NE(none.error.find("cannot be read"), std::string::npos) << none.error;
}

}  // namespace
}  // namespace quintara
