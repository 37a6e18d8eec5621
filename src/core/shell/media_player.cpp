/*
 * Wraps one MediaDevice as a player that holds at most one open device, identified by FDeviceID,
 * where 0 means none. Every command goes to the device, and its error code passes through Check,
 * which turns a nonzero code into MediaPlayerError. Completion notices arrive through the handler
 * the constructor registers: each is stored in NotifyValue and then passed on to OnNotify.
 */
#include "core/shell/media_player.h"

#include <utility>

namespace norvale {

TMediaPlayer::TMediaPlayer(MediaDevice& device) : FDevice(device) {
    // The handler captures this, so the destructor removes it before the player is gone.
    FDevice.SetNoticeHandler([this](MciNotice notice) {
        NotifyValue = notice;
        if (OnNotify) {
            OnNotify();
        }
    });
}

TMediaPlayer::~TMediaPlayer() {
    FDevice.SetNoticeHandler(nullptr);
    if (FDeviceID != 0) {
        FDevice.Close(std::exchange(FDeviceID, 0), false);
    }
}

void TMediaPlayer::Open() {
    Close();
    const MciOpened opened = FDevice.Open(FileName, TakeNotify());
    // Check throws before the id is stored, so a failed open leaves the player with no device.
    Check(opened.Error);
    FDeviceID = opened.DeviceId;
}

void TMediaPlayer::Close() {
    if (FDeviceID == 0) {
        return;
    }
    // NOTE: a device that refuses to close cannot be used any more either, so the player
    // forgets it in any case and the next open starts afresh.
    Check(FDevice.Close(std::exchange(FDeviceID, 0), TakeNotify()));
}

void TMediaPlayer::Play() {
    RequireDevice();
    if (AutoRewind && Position() == Length()) {
        Rewind();
    }
    // The device's Play call takes no notice flag, so a pending request is cleared here rather
    // than carried into the next open or close.
    Notify = false;
    Check(FDevice.Play(FDeviceID));
}

void TMediaPlayer::Rewind() {
    RequireDevice();
    Check(FDevice.SeekToStart(FDeviceID));
}

MciMode TMediaPlayer::Mode() {
    if (FDeviceID == 0) {
        return MciMode::NotReady;
    }
    return static_cast<MciMode>(StatusOf(MciStatusItem::Mode));
}

std::uint64_t TMediaPlayer::Position() {
    RequireDevice();
    return StatusOf(MciStatusItem::Position);
}

std::uint64_t TMediaPlayer::Length() {
    RequireDevice();
    return StatusOf(MciStatusItem::Length);
}

void TMediaPlayer::Check(MciError error) {
    if (error == 0) {
        return;
    }
    std::string text = FDevice.ErrorText(error);
    if (text.empty()) {
        text = kUnknownMciError;
    }
    throw MediaPlayerError(text, error);
}

std::uint64_t TMediaPlayer::StatusOf(MciStatusItem item) {
    const MciStatus status = FDevice.Status(FDeviceID, item);
    Check(status.Error);
    return status.Value;
}

bool TMediaPlayer::TakeNotify() {
    return std::exchange(Notify, false);
}

void TMediaPlayer::RequireDevice() const {
    if (FDeviceID == 0) {
        throw MediaPlayerError(std::string(kNoMciDeviceOpen), 0);
    }
}

void SetPlayerVolume(TMediaPlayer& player, std::uint32_t volume) {
    if (player.DeviceID() != 0) {
        player.Device().SetAudioVolume(player.DeviceID(), volume);
    }
}

} // namespace norvale
