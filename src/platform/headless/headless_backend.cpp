// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "platform/headless/headless_backend.h"

#include "platform/trace.h"

#include <cstring>

namespace platform {

namespace {

class RecordedSound final : public SoundData {
  public:
    explicit RecordedSound(int32_t resourceId) : id(resourceId) {}
    int32_t id;
};

} // namespace

bool RecordingAudio::Open(int32_t, int32_t, bool) {
    open = true;
    return true;
}

std::unique_ptr<SoundData> RecordingAudio::Load(std::span<const uint8_t>, int32_t id) {
    return std::make_unique<RecordedSound>(id);
}

bool RecordingAudio::Play(SoundData& sound) {
    if (!open)
        return false;
    int32_t id = static_cast<RecordedSound&>(sound).id;
    played.push_back(id);
    if (trace != nullptr)
        std::fprintf(trace, "sound %d\n", id);
    return true;
}

// Copies each shown area into the backend's frame.
class MemoryPresenter final : public Presenter {
  public:
    MemoryPresenter(HeadlessBackend& owner, int32_t width, int32_t height) : backend(owner) {
        backend.frame.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
        backend.frameWidth = width;
        backend.frameHeight = height;
    }

    void Present(const uint16_t* pixels, int32_t pitch, int32_t width, int32_t height,
                 const Area& area) override {
        if (width != backend.frameWidth || height != backend.frameHeight)
            return;
        if (area.right <= area.left || area.bottom <= area.top)
            return;
        const auto* bytes = reinterpret_cast<const uint8_t*>(pixels);
        for (int32_t y = area.top; y < area.bottom; ++y) {
            std::memcpy(&backend.frame[static_cast<size_t>(y * width + area.left)],
                        bytes + static_cast<ptrdiff_t>(y) * pitch + 2 * area.left,
                        2 * static_cast<size_t>(area.right - area.left));
        }
        ++backend.presents;
    }

    void Refresh() override {}

  private:
    HeadlessBackend& backend;
};

HeadlessBackend::HeadlessBackend() = default;
HeadlessBackend::~HeadlessBackend() = default;

bool HeadlessBackend::OnCreateWindow(const WindowParams&) {
    return !failWindow;
}

std::unique_ptr<Presenter> HeadlessBackend::CreatePresenter(Window&, int32_t width,
                                                            int32_t height) {
    if (failDisplay)
        return nullptr;
    return std::make_unique<MemoryPresenter>(*this, width, height);
}

void HeadlessBackend::ShowMessageBox(const char16_t* text, const char16_t* caption) {
    std::fprintf(stderr, "%s: %s\n", ToUtf8(caption).c_str(), ToUtf8(text).c_str());
    std::fflush(stderr);
}

void HeadlessBackend::Describe(const Description& screen) {
    *described = screen;
    if (say != nullptr)
        PrintSayLines(screen, say);
}

int32_t HeadlessBackend::WidgetLine(std::string_view name, uint32_t& serial) const {
    serial = described->serial;
    for (int i = 0; i < described->count; ++i) {
        const SayLine& l = described->lines[i];
        if (l.widget >= 0 && described->Text(l) == name)
            return l.widget;
    }
    return -1;
}

void HeadlessBackend::MinimiseWindow(Window&) {
    // A minimised window loses activation.
    PostMessage(MsgActivate, 0, 0);
}

void HeadlessBackend::ShowSaveProblem(const char* line) {
    saveProblem = line != nullptr ? line : "";
    TraceEvent("save problem %s", line != nullptr ? line : "none");
}

} // namespace platform
