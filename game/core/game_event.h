// The game's events and modes, shared by the core, the UI and the services.
#pragma once

namespace quintara {

// Paused and Resumed are never raised.
enum class GameEvent { Start = 0, Paused = 1, PreGameOver = 2, Resumed = 3, GameOver = 4 };

enum class GameMode { Simple = 0, Normal = 1, Difficulty = 2 };

}  // namespace quintara
