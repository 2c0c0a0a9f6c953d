// The app's settings of the cross-promotion: where the catalogue is, whom its server is trusted
// through, the limits of the downloads, and the local catalogue of desktop play. Set by the app on
// its world before the first scene; a world given none has the defaults.
#pragma once

#include <cstddef>
#include <string>

#include "engine/core/world.h"
#include "engine/net/http_client.h"
#include "engine/render/picture_check.h"

namespace quintara {

struct CrossPromotionSettings {
  // The maker's server: a deployment value.
  static constexpr const char* DEFAULT_GAMES_URL = "https://games.quintara.example/games.json";

  // Off: the promotion ends at once wherever it starts (runs that nobody watches, a bot's).
  bool enabled = true;
  std::string gamesUrl = DEFAULT_GAMES_URL;
  // Not empty: the catalogue and its pictures are read from this folder instead of the network
  // (see ReadLocalCopy), for desktop play without the server.
  std::string localFolder;
  // Certificate authorities the server is checked against (PEM); empty: the system's own.
  std::string caFile;
  double connectTimeoutSeconds = 5;
  double timeoutSeconds = 20;
  // A server sending less than this for that long is given up on before the whole limit is up.
  long lowSpeedBytesPerSecond = 256;
  double lowSpeedSeconds = 5;
  size_t catalogueMaxBytes = size_t{64} * 1024;  // a list of games; much more is not one
  engine::PictureLimits picture{.maxBytes = size_t{1024} * 1024, .maxWidth = 1024, .maxHeight = 1024};

  // The download of `maxBytes` at most, https only.
  engine::HttpRequestDesc Download(size_t maxBytes) const;

  static const CrossPromotionSettings& Of(engine::World& world);
  static void Set(engine::World& world, CrossPromotionSettings settings);
};

}  // namespace quintara
