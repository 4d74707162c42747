#include "audio/AudioDevice.h"

#include <AL/alc.h>
#include <AL/alext.h>
#include <alsa/asoundlib.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>

namespace {

// ALSA prints every failed probe of a card (no card, a container) to stderr; the game says it in
// one line of its own instead.
void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// PulseAudio's client library makes its folders under $HOME, even where that is no folder (missing,
// a file, a relative path), and complains on stderr: with no usable home the game leaves PulseAudio
// out, unless the player chose OpenAL Soft's backends. An unset HOME is fine: it then takes the
// account's home.
void keepPulseAudioOutOfABrokenHome()
{
    const char* home = std::getenv("HOME");
    std::error_code error;
    if (home && !(std::filesystem::path{home}.is_absolute() && std::filesystem::is_directory(home, error)))
        ::setenv("ALSOFT_DRIVERS", "-pulse", 0);
}

ALCdevice* openQuietly()
{
    keepPulseAudioOutOfABrokenHome();
    // OpenAL Soft's own error log, unless the player asked for a level.
    ::setenv("ALSOFT_LOGLEVEL", "0", 0);
    snd_lib_error_set_handler(ignoreAlsaError);
    ALCdevice* device = alcOpenDevice(nullptr);
    snd_lib_error_set_handler(nullptr);
    return device;
}

} // namespace

std::unique_ptr<AudioDevice> AudioDevice::open(std::ostream& log)
{
    ALCdevice* device = openQuietly();
    ALCcontext* context = device ? alcCreateContext(device, nullptr) : nullptr;
    if (context && alcMakeContextCurrent(context))
        return std::unique_ptr<AudioDevice>{new AudioDevice{device, context}};
    if (context)
        alcDestroyContext(context);
    if (device)
        alcCloseDevice(device);
    log << "No sound device found; playing without sound." << std::endl;
    return nullptr;
}

AudioDevice::AudioDevice(ALCdevice* openedDevice, ALCcontext* madeContext) : device{openedDevice}, context{madeContext}
{
}

AudioDevice::~AudioDevice()
{
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    alcCloseDevice(device);
}

bool AudioDevice::isConnected(std::ostream& log)
{
    if (!connected || !alcIsExtensionPresent(device, "ALC_EXT_disconnect"))
        return connected;
    ALCint value = ALC_TRUE;
    alcGetIntegerv(device, ALC_CONNECTED, 1, &value);
    if (value == ALC_FALSE) {
        connected = false;
        log << "The sound device was lost; playing on without sound." << std::endl;
    }
    return connected;
}

std::optional<std::int64_t> AudioDevice::clockNs() const
{
    if (!alcIsExtensionPresent(device, "ALC_SOFT_device_clock"))
        return std::nullopt;
    auto* const getInteger64 =
        reinterpret_cast<LPALCGETINTEGER64VSOFT>(alcGetProcAddress(device, "alcGetInteger64vSOFT"));
    if (!getInteger64)
        return std::nullopt;
    ALCint64SOFT clock = 0;
    getInteger64(device, ALC_DEVICE_CLOCK_SOFT, 1, &clock);
    return clock;
}
