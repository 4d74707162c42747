#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>

struct ALCdevice_struct;
struct ALCcontext_struct;

// The default sound device and the OpenAL context made current on it, owned together: opened
// once, closed once (after every source and buffer of the context has been deleted).
class AudioDevice {
public:
    // The default device with a current context, or null after one line on `log` saying the game
    // plays without sound. The sound libraries' own complaints about a missing card stay off the
    // console.
    static std::unique_ptr<AudioDevice> open(std::ostream& log);
    ~AudioDevice();

    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // False once the device has been unplugged or has failed (ALC_EXT_disconnect); the first call
    // that finds it lost says so on `log`.
    bool isConnected(std::ostream& log);
    // How much of the mix the device has played, in nanoseconds (ALC_SOFT_device_clock); none
    // where the implementation cannot tell.
    std::optional<std::int64_t> clockNs() const;

private:
    AudioDevice(ALCdevice_struct* openedDevice, ALCcontext_struct* madeContext);

    ALCdevice_struct* device; // OpenAL's ALCdevice
    ALCcontext_struct* context;
    bool connected = true;
};
