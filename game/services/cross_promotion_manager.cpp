// The promotion's steps: LoadData, the catalogue download, ProcessData, LoadImage, the popup's two
// buttons and Exit.
//
// [SECTION] instance and state  [SECTION] the promotion  [SECTION] downloads
#include "game/services/cross_promotion_manager.h"

#include <algorithm>
#include <optional>

#include "engine/core/log.h"
#include "engine/net/world_http.h"
#include "engine/platform/device.h"
#include "engine/platform/world_platform.h"
#include "game/foundation/world_instance.h"
#include "game/services/cross_promotion_data.h"
#include "game/services/local_catalogue.h"

namespace quintara {
namespace {

// Runs one promotion as a chain of routines that wait frame by frame: LoadData checks the
// conditions and starts the catalogue download, ProcessData picks an entry from the answer, and
// LoadImage fetches and decodes its picture before the panel shows. The download and decode
// callbacks leave their results in shared objects that the routines poll. A failed step, like
// either popup button, ends in Exit, which clears progress_ and raises PopupExit. The shown flag
// sits in this world extension rather than in the manager, so a manager made by a later scene
// still sees it.
class PromotionState final : public engine::WorldExtension {
 public:
  explicit PromotionState(engine::World& /*world*/) {}
  bool promotionShown = false;
};

bool IsHttpsAddress(std::string_view url) { return url.starts_with("https://") && url.size() > 8; }

// Where the play button may lead: a secure page or the Android store's own scheme.
bool IsGamePageLink(std::string_view url) {
  // An entry without url_droid reads as empty and fails the prefix test, so it opens nothing.
  return (url.starts_with("https://") || url.starts_with("market://")) && engine::IsOpenableLink(url);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// [SECTION] instance and state

CrossPromotionManager* CrossPromotionManager::Instance(engine::World& world) {
  return WorldInstance<CrossPromotionManager>::Get(world);
}

// Returns a reference into the world's state: LoadImage sets the flag by assigning through this
// call.
bool& CrossPromotionManager::promotionShown(engine::World& world) {
  return world.Extension<PromotionState>().promotionShown;
}

void CrossPromotionManager::OnCreate() { WorldInstance<CrossPromotionManager>::Set(GetWorld(), this); }

// Its routines stop with it; the download goes too, so no answer waits for a routine that is gone.
void CrossPromotionManager::OnDisable() {
  DropProgress();
  // Left set, it would make LoadData turn down each new start once the manager is enabled again.
  progress_.underWay = false;
}

void CrossPromotionManager::OnDestroy() {
  // The download's callback holds a bare pointer to this manager, so the request has to be
  // cancelled before the manager goes.
  DropProgress();
  WorldInstance<CrossPromotionManager>::Clear(GetWorld(), this);
}

// ---------------------------------------------------------------------------------------------
// [SECTION] the promotion

void CrossPromotionManager::LoadData() {
  engine::World& world = GetWorld();
  const bool online = engine::Platform(world).device->Reachability() != engine::NetworkReachability::NotReachable;
  // Tested before underWay, so a call made offline or while the popup is open ends the promotion
  // in progress instead of being ignored.
  if (promotionShown(world) || !online || !IsEnabled) {
    Exit();
    return;
  }
  if (progress_.underWay) {
    engine::log::Info("LoadData: a promotion is already under way; this call adds none");
    return;
  }
  progress_.underWay = true;
  progress_.routine = StartRoutine(CRDownloadCatalogue());
  if (!progress_.routine && progress_.underWay) Exit();  // an inactive manager runs no routine: it ends here
}

engine::Routine CrossPromotionManager::CRDownloadCatalogue() {
  const std::shared_ptr<Answer> answer = Get(gamesUrl, CrossPromotionSettings::Of(GetWorld()).catalogueMaxBytes);
  // Waits a frame even when a local copy is done already, so LoadData has stored this routine's
  // handle before ProcessData replaces it with the picture's.
  do {
    co_await engine::NextFrame{};
  } while (!answer->done);
  if (!answer->response.Ok()) {
    engine::log::Info("ERROR: {}", answer->response.error);
    Exit();
    co_return;
  }
  ProcessData(answer->response.body);
}

void CrossPromotionManager::ProcessData(const std::string& jsonString) {
  engine::log::Info("ProcessData:处理json数据");
  std::optional<CrossPromotionData> data = CrossPromotionData::FromJson(jsonString);
  if (!data) {
    Exit();
    return;
  }
  std::vector<CrossPromotionGame>& games = data->games;
  auto own =
      std::find_if(games.begin(), games.end(), [&](const CrossPromotionGame& g) { return g.title == excludedGame; });
  // A catalogue that does not list this game is refused whole, not shown unfiltered. Only the
  // first matching entry is removed below.
  if (own == games.end()) {
    Exit();
    return;
  }
  games.erase(own);
  if (games.empty()) {
    Exit();
    return;
  }
  // The index is used unchecked, so the upper bound must be exclusive: three entries less this
  // game's own leave two, and Range(0, 2) has to give 0 or 1. The empty list was turned away
  // above.
  const int index = GetWorld().GetRandom().Range(0, static_cast<int>(games.size()));
  selectedGame = std::move(games[static_cast<size_t>(index)]);
  // Set before the routine starts: a bad address makes LoadImage call Exit before its first wait,
  // and the cleared flag then keeps the check below from raising PopupExit a second time.
  progress_.underWay = true;
  progress_.routine = StartRoutine(LoadImage(selectedGame.imageUrl));
  // LoadImage waits at least a frame unless it ended the promotion; one that never ran (an
  // inactive manager) would leave it open.
  if (!progress_.routine && progress_.underWay) Exit();
  // The labels are filled while the picture is still loading, so they are ready when LoadImage
  // activates the panel.
  if (engine::Text* text = gameText.Get()) text->text = FitPromotionText(selectedGame.description, descriptionFit);
  if (engine::Text* title = gameTitle.Get()) title->text = FitPromotionText(selectedGame.title, titleFit);
}

// The address is taken by value because the coroutine still needs it after its waits, when the
// caller's argument may have changed.
engine::Routine CrossPromotionManager::LoadImage(std::string imageUrl) {
  engine::log::Info("LoadImage:加载图片");
  engine::World& world = GetWorld();
  if (!IsHttpsAddress(imageUrl)) {
    engine::log::Error("LoadImage: no picture fetched from \"{}\": an https address is needed; no popup",
                       engine::PrintableUrl(imageUrl));
    Exit();
    co_return;
  }
  const CrossPromotionSettings& settings = CrossPromotionSettings::Of(world);
  const std::shared_ptr<Answer> answer = Get(imageUrl, settings.picture.maxBytes);
  do {
    co_await engine::NextFrame{};
  } while (!answer->done);
  if (!answer->response.Ok()) {
    engine::log::Info("LoadImage: the picture did not download ({}); no popup", answer->response.error);
    Exit();
    co_return;
  }
  // Decoded off the frame: a large picture would hold one up for several milliseconds.
  auto decoded = std::make_shared<std::optional<engine::LoadedPicture>>();
  // The callback captures only the shared slot, not the manager, so the slot outlives whichever
  // side finishes first.
  progress_.pictureLoad =
      engine::LoadPicture(world, std::move(answer->response.body), settings.picture,
                          [decoded](engine::LoadedPicture picture) { *decoded = std::move(picture); });
  do {
    co_await engine::NextFrame{};
  } while (!decoded->has_value());
  // The decode is over; clearing the id keeps DropProgress from cancelling a finished load.
  progress_.pictureLoad = 0;
  engine::LoadedPicture& loaded = **decoded;
  if (!loaded.texture) {
    engine::log::Error("LoadImage: the picture from {} cannot be shown ({}); no popup", engine::PrintableUrl(imageUrl),
                       loaded.error);
    Exit();
    co_return;
  }
  // progress_ owns the texture from here on, which keeps it alive while the popup shows it;
  // DropProgress frees it.
  progress_.picture = std::move(loaded.texture);
  if (engine::RawImage* image = gameImage.Get()) image->SetTexture(progress_.picture.Id(), progress_.picture.Size());
  if (engine::GameObject* panel = crossPromotionPanel.Get()) panel->SetActive(true);
  // Set only once the popup is up, so a failed download or decode leaves a later LoadData free to
  // try again. underWay stays true until Exit.
  promotionShown(world) = true;
}

void CrossPromotionManager::PlayGame() {
  engine::log::Info("PlayGame:开始游戏");
  engine::log::Info("open(打开游戏介绍):{}", engine::PrintableUrl(selectedGame.url_droid));
  if (IsGamePageLink(selectedGame.url_droid)) {
    engine::Platform(GetWorld()).device->OpenLink(selectedGame.url_droid);
  } else {
    engine::log::Error("PlayGame: not opening \"{}\": not an https or store link",
                       engine::PrintableUrl(selectedGame.url_droid));
  }
  // Reached for a refused link too, so the play button closes the popup either way.
  Exit();
}

void CrossPromotionManager::Exit() {
  if (engine::GameObject* panel = crossPromotionPanel.Get()) panel->SetActive(false);
  progress_.routine.Stop();  // a routine ending itself here stops at its next wait, which it never reaches
  DropProgress();
  // Cleared before the event is raised, so subscribers find no promotion under way.
  progress_.underWay = false;
  PopupExit(GetWorld()).Raise();
}

// ---------------------------------------------------------------------------------------------
// [SECTION] downloads

std::shared_ptr<CrossPromotionManager::Answer> CrossPromotionManager::Get(const std::string& url, size_t maxBytes) {
  engine::World& world = GetWorld();
  const CrossPromotionSettings& settings = CrossPromotionSettings::Of(world);
  auto answer = std::make_shared<Answer>();
  if (!settings.localFolder.empty()) {
    answer->response = ReadLocalCopy(settings.localFolder, url, maxBytes);
    answer->done = true;  // still taken up a frame later, as a download would be
    return answer;
  }
  engine::HttpClient& http = engine::Http(world);
  // One request at a time: the callback zeroes progress_.request without checking whose id it
  // holds, so an older download left running could wipe the newer one's id.
  http.Cancel(progress_.request);
  progress_.request = http.Get(url, settings.Download(maxBytes), [this, answer](const engine::HttpResponse& response) {
    progress_.request = 0;
    answer->response = response;
    answer->done = true;
  });
  return answer;
}

void CrossPromotionManager::DropProgress() {
  if (progress_.request != 0) engine::Http(GetWorld()).Cancel(progress_.request);
  progress_.request = 0;
  engine::CancelPictureLoad(GetWorld(), progress_.pictureLoad);
  progress_.pictureLoad = 0;
  // The widget lets go of the texture before Reset frees it; the other way round it would still
  // refer to a freed picture.
  if (engine::RawImage* image = gameImage.Get()) image->SetTexture(0, engine::Vec2(0.0f));
  progress_.picture.Reset();
}

}  // namespace quintara
