#pragma once

namespace engine::audio_detail {

// Opens the process's one mixer device on first call; true while it is open.
bool OpenDevice();

} // namespace engine::audio_detail
