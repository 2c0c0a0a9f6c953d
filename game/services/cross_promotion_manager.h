// The cross-promotion popup: at most once per run of the app, a catalogue of the maker's other
// games is downloaded, this game's own entry dropped, one of the rest picked at random and shown
// with its picture, title and description. However it ends, PopupExit is raised, once.
#pragma once

#include <memory>
#include <string>

#include "engine/core/event.h"
#include "engine/core/world.h"
#include "engine/core/world_event.h"
#include "engine/net/http_client.h"
#include "engine/render/world_pictures.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "game/services/cross_promotion_game.h"
#include "game/services/cross_promotion_settings.h"
#include "game/services/promotion_text.h"

namespace quintara {

class CrossPromotionManager final : public engine::ComponentOf<CrossPromotionManager> {
 public:
  // The most recently created manager of the world (no duplicate check); null once it has gone.
  static CrossPromotionManager* Instance(engine::World& world);
  // Raised whenever the promotion ends; starts with an empty subscriber, as every event does here.
  static inline engine::WorldEvent<> PopupExit{"PopupExit handler"};
  // The popup has been shown in this run of the app (the world's life); survives scene loads,
  // never stored.
  static bool& promotionShown(engine::World& world);

  bool IsEnabled = true;
  std::string gamesUrl = CrossPromotionSettings::DEFAULT_GAMES_URL;
  std::string excludedGame = "Quintara";  // this game's title, matched exactly
  CrossPromotionGame selectedGame;
  engine::ObjectRef crossPromotionPanel;
  engine::Ref<engine::RawImage> gameImage;
  engine::Ref<engine::Text> gameText;   // the description
  engine::Ref<engine::Text> gameTitle;  // the title
  // The catalogue's texts are shown plain, capped and wrapped to the popup's labels.
  static constexpr TextFit TITLE_FIT{.maxCharacters = 32, .lineUnits = 22, .maxLines = 1};
  static constexpr TextFit DESCRIPTION_FIT{.maxCharacters = 140, .lineUnits = 38, .maxLines = 4};
  TextFit titleFit = TITLE_FIT;
  TextFit descriptionFit = DESCRIPTION_FIT;

  // Starts the promotion, or ends it at once when it is switched off, already shown or there is
  // no network. Bound to the scene's start.
  void LoadData();
  // The popup's close button: the same as Exit.
  void ExitPromotion() { Exit(); }
  // The popup's play button: opens url_droid when it is an https or store link, then Exit.
  void PlayGame();
  // Hides the popup, drops whatever is under way and raises PopupExit.
  void Exit();
  // Parses a downloaded catalogue and prepares the popup; anything unusable ends in Exit.
  void ProcessData(const std::string& jsonString);
  // Downloads the picture from an https address, has it checked and decoded, then shows the popup;
  // a failure ends in Exit.
  engine::Routine LoadImage(std::string imageUrl);

  void OnCreate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // One GET's outcome, filled by the download's callback (or the local copy) for a routine that
  // waits frame by frame.
  struct Answer {
    bool done = false;
    engine::HttpResponse response;
  };
  // What one promotion holds while it is under way; a copy of the manager (from a template)
  // starts with none of it.
  struct Progress {
    Progress() = default;
    explicit Progress(const Progress& /*other*/) {}
    Progress& operator=(const Progress&) = delete;

    bool underWay = false;                  // from LoadData (or ProcessData) to Exit
    engine::RoutineHandle routine;          // the download routine of the moment
    engine::HttpRequestId request = 0;      // the network GET in flight
    engine::PictureLoadId pictureLoad = 0;  // the picture being decoded
    engine::PictureTexture picture;         // the popup's picture, freed when it closes
  };

  engine::Routine CRDownloadCatalogue();
  std::shared_ptr<Answer> Get(const std::string& url, size_t maxBytes);
  // Cancels the download and the decode in flight and frees the picture.
  void DropProgress();

  Progress progress_;
};

}  // namespace quintara
