// The buttons' toolbox and the small general routines.
#include "game/app/utilities.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

#include "engine/platform/device.h"
#include "engine/platform/world_platform.h"
#include "engine/store/world_store.h"
#include "game/app/app_info.h"
#include "game/foundation/world_instance.h"
#include "game/sound/sound_manager.h"

namespace quintara {
namespace {

// The percent sign is in the set, so text that is already escaped gets escaped again: "%20" would
// come out as "%2520". Escape each raw value once, just before it joins a link.
constexpr std::string_view ESCAPED_MARKS = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";

// A space (32) passes this test, being neither a control nor one of the marks; EscapeURL refuses
// it separately.
bool Escaped(unsigned char byte) {
  return byte < 32 || byte > 126 || ESCAPED_MARKS.find(static_cast<char>(byte)) != std::string_view::npos;
}

// Every byte `kept` refuses becomes "%xx" (lower-case hex).
template <class Kept>
std::string PercentEscaped(std::string_view text, Kept kept) {
  constexpr std::string_view HEX = "0123456789abcdef";
  std::string out;
  // The worst case is three characters for each input byte, so the loop never has to grow the
  // string.
  out.reserve(text.size() * 3);
  for (const char c : text) {
    // Plain char may be signed, and a UTF-8 byte above 127 would then be negative and give a wrong
    // index into HEX.
    const auto byte = static_cast<unsigned char>(c);
    if (kept(byte)) {
      out += c;
    } else {
      out += '%';
      // High half first, then low: "?" is 0x3F, so the digits are "3" and "f" and the output is
      // "%3f".
      out += HEX[byte >> 4];
      out += HEX[byte & 0xF];
    }
  }
  return out;
}

// `what` names the calling action in the log line. The result may be null, so callers test it
// before use.
SoundManager* FindSoundManager(engine::World& world, const char* what) {
  SoundManager* sound = SoundManager::Instance(world);
  if (sound == nullptr) engine::log::Error("Utilities::{}: no sound manager in the scene", what);
  return sound;
}

}  // namespace

Utilities* Utilities::Instance(engine::World& world) { return WorldInstance<Utilities>::Get(world); }

void Utilities::OnCreate() { WorldInstance<Utilities>::Set(GetWorld(), this); }

void Utilities::OnDestroy() {
  engine::World& world = GetWorld();
  // Only the registered toolbox hands over; destroying a spare one leaves the registration alone.
  if (Instance(world) != this) return;
  // Another toolbox of the scene takes over, so buttons wired to "the" toolbox keep working.
  std::vector<Utilities*> all;
  world.FindComponents(all);
  const auto next = std::ranges::find_if(all, [this](const Utilities* u) { return u != this; });
  WorldInstance<Utilities>::Set(world, next != all.end() ? *next : nullptr);
}

void Utilities::PlayButtonSound() {
  if (SoundManager* sound = FindSoundManager(GetWorld(), "PlayButtonSound"))
    sound->PlaySound(sound->buttonClick, true, 1.0f);
}

void Utilities::ToggleMute() {
  if (SoundManager* sound = FindSoundManager(GetWorld(), "ToggleMute")) sound->ToggleMute();
}

// At the end of the frame, as every other scene change: a button's click runs inside the frame.
void Utilities::GoToScene(const std::string& sceneName) { GetWorld().LoadScene(sceneName); }

void Utilities::RateApp() { engine::log::Info("RateApp:评价"); }

void Utilities::ShowMoreGames() {
  const AppInfo* info = AppInfo::Instance(GetWorld());
  if (info == nullptr) {
    engine::log::Error("Utilities::ShowMoreGames: no AppInfo in the scene");
    return;
  }
  // On platforms other than these two the button does nothing, and nothing is logged.
  switch (engine::Platform(GetWorld()).device->Platform()) {
    case engine::RuntimePlatform::Android:
      Open(info->PLAYSTORE_HOMEPAGE);
      break;
    case engine::RuntimePlatform::IPhone:
      Open(info->APPSTORE_HOMEPAGE);
      break;
    default:
      break;
  }
}

// AppInfo::Start appends the page id to the link, so a call before that would open the bare site
// address. With no AppInfo the call silently does nothing.
void Utilities::OpenFacebookPage() {
  if (const AppInfo* info = AppInfo::Instance(GetWorld())) Open(info->FACEBOOK_LINK);
}

void Utilities::OpenTwitterPage() {
  if (const AppInfo* info = AppInfo::Instance(GetWorld())) Open(info->TWITTER_LINK);
}

void Utilities::ContactUs() {
  const AppInfo* info = AppInfo::Instance(GetWorld());
  if (info == nullptr) {
    engine::log::Error("Utilities::ContactUs: no AppInfo in the scene");
    return;
  }
  const std::string version(engine::Platform(GetWorld()).device->AppVersion());
  // Subject and body are escaped separately and joined afterwards, so the "?", "&" and "=" that
  // divide the draft's fields stay literal. The " [" before the version becomes "%20%5b".
  const std::string subject = EscapeURL(info->APP_NAME + " [" + version + "] Support");
  const std::string body = EscapeURL("");
  Open("mailto:" + EscapeMailAddress(info->SUPPORT_EMAIL) + "?subject=" + subject + "&body=" + body);
}

void Utilities::Open(const std::string& link) {
  if (!engine::Platform(GetWorld()).device->OpenLink(link)) engine::log::Error("Utilities: link not opened: {}", link);
}

std::string Utilities::EscapeURL(std::string_view url) {
  return PercentEscaped(url, [](unsigned char byte) { return byte != ' ' && !Escaped(byte); });
}

std::string Utilities::EscapeMailAddress(std::string_view address) {
  constexpr std::string_view KEPT = "-._~!$'()*+;:@";
  return PercentEscaped(address, [KEPT](unsigned char byte) {
    // The range check comes first because isalnum follows the C locale, which may count bytes
    // above 127 as letters. For example, "a&b@c" becomes "a%26b@c".
    return (byte < 128 && std::isalnum(byte) != 0) || KEPT.find(static_cast<char>(byte)) != std::string_view::npos;
  });
}

// A zero or negative length gives an empty list.
std::vector<int> Utilities::GenerateShuffleIndices(int length) {
  std::vector<int> a(static_cast<size_t>(std::max(length, 0)));
  for (int i = 0; i < length; ++i) a[static_cast<size_t>(i)] = i;
  engine::Random& random = GetWorld().GetRandom();
  // Fisher-Yates shuffle: each position swaps with one drawn from itself onwards, so places
  // already settled are not touched again. Swapping keeps every index from 0 to length - 1 exactly
  // once. Each element takes one draw from the world's shared random source.
  for (int i = 0; i < length; ++i)
    std::swap(a[static_cast<size_t>(i)], a[static_cast<size_t>(random.Range(i, length))]);
  return a;
}

// The entry does not record whether StoreTime or StoreInstant wrote it; the reader picks the
// interpretation through `asInstant`.
void Utilities::StorePacked(engine::World& world, std::string_view ppkey, int64_t packed) {
  engine::KeyValueStore& store = engine::Store(world);
  store.SetString(ppkey, std::to_string(packed));
  store.Flush();
}

std::optional<DateTime> Utilities::ReadPacked(engine::World& world, std::string_view ppkey, bool asInstant) {
  const std::string text = engine::Store(world).GetString(ppkey);
  if (text.empty()) return std::nullopt;
  int64_t packed = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), packed);
  std::optional<DateTime> time;
  // The number must fill the whole entry: "123abc" parses as 123 but stops at "a", so it is
  // refused, as is a value too large for 64 bits.
  if (error == std::errc{} && end == text.data() + text.size())
    time = asInstant ? DateTime::InstantFromBinary(packed, world) : DateTime::FromBinary(packed, world);
  if (!time) engine::log::Error("Utilities::GetTime: the stored \"{}\" is not a date-time; the default is used", ppkey);
  return time;
}

void Utilities::StoreTime(engine::World& world, std::string_view ppkey, const DateTime& time) {
  StorePacked(world, ppkey, time.ToBinary(world));
}

DateTime Utilities::GetTime(engine::World& world, std::string_view ppkey, const DateTime& defaultTime) {
  return ReadPacked(world, ppkey, false).value_or(defaultTime);
}

void Utilities::StoreInstant(engine::World& world, std::string_view ppkey, const DateTime& instant) {
  StorePacked(world, ppkey, instant.ToBinaryAsLocal(world));
}

DateTime Utilities::GetInstant(engine::World& world, std::string_view ppkey, const DateTime& defaultTime) {
  return ReadPacked(world, ppkey, true).value_or(defaultTime);
}

// A zero or negative time finishes without waiting at all.
engine::Routine Utilities::CRWaitForRealSeconds(float time) {
  if (time > 0.0f) co_await engine::WaitRealSeconds{time};
}

}  // namespace quintara
