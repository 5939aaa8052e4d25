#include "devices/desktop/sdl_x11_present.h"

#if defined(KALVORA_X11_SHM) && defined(SDL_VIDEO_DRIVER_X11)
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

namespace {

// The server reads the shared image when it runs the put; one that came this soon
// before the next frame is waited for before the image is written again. An image put
// longer ago has long been read, so a frame a second (the clock) costs no answer.
constexpr std::uint64_t kReadSurelyMicros = 100000;

std::uint64_t NowMicros() { return SDL_GetTicks64() * 1000; }

// A server that cannot reach our memory (one across the network, or in another IPC
// namespace) refuses the segment with an error, which Xlib's default handler would
// answer by ending the program.
bool segmentRefused = false;
int NoteRefusal(Display*, XErrorEvent*) {
  segmentRefused = true;
  return 0;
}

// The X11 window of an SDL window and its attributes, on a server with the
// shared-memory extension.
bool FindSharedWindow(SDL_Window* window, Display*& display, ::Window& xWindow,
                      XWindowAttributes& attributes) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  display = info.info.x11.display;
  xWindow = info.info.x11.window;
  return XShmQueryExtension(display) && XGetWindowAttributes(display, xWindow, &attributes);
}

// 32-bit pixels in the visual's own red, green and blue positions, as SDL made the
// surface for this window; anything else is left to SDL.
bool FitsVisual(const XWindowAttributes& attributes, const SDL_PixelFormat* f) {
  const Visual* visual = attributes.visual;
  return f->BytesPerPixel == 4 && (attributes.depth == 24 || attributes.depth == 32) &&
         visual->red_mask == f->Rmask && visual->green_mask == f->Gmask &&
         visual->blue_mask == f->Bmask;
}

// Lets go of our side of a shared image: the XImage, our mapping of the memory and
// the segment's record. The memory is not the XImage's to free.
void FreeImage(XImage* image, XShmSegmentInfo* segment) {
  if (image) {
    image->data = nullptr;
    XDestroyImage(image);
  }
  if (segment->shmaddr) shmdt(segment->shmaddr);
  delete segment;
}

// An image of the window's visual and the given size in shared memory of ours, not
// yet known to the server; nullptr when none could be made.
XImage* CreateSharedImage(Display* display, const XWindowAttributes& attributes, int width,
                          int height, XShmSegmentInfo*& segmentOut) {
  auto* segment = new XShmSegmentInfo{};
  XImage* image = XShmCreateImage(
      display, attributes.visual, static_cast<unsigned>(attributes.depth), ZPixmap, nullptr,
      segment, static_cast<unsigned>(width), static_cast<unsigned>(height));
  if (!image || image->bits_per_pixel != 32) {
    FreeImage(image, segment);
    return nullptr;
  }
  segment->shmid =
      shmget(IPC_PRIVATE, static_cast<std::size_t>(image->bytes_per_line) * image->height,
             IPC_CREAT | 0600);
  void* memory =
      segment->shmid >= 0 ? shmat(segment->shmid, nullptr, 0) : reinterpret_cast<void*>(-1);
  if (memory == reinterpret_cast<void*>(-1)) {
    if (segment->shmid >= 0) shmctl(segment->shmid, IPC_RMID, nullptr);
    FreeImage(image, segment);
    return nullptr;
  }
  segment->shmaddr = image->data = static_cast<char*>(memory);
  segment->readOnly = False;
  segmentOut = segment;
  return image;
}

// Whether the server maps the segment. Either way it is marked to go once both sides
// let go of it.
bool ServerAttaches(Display* display, XShmSegmentInfo* segment) {
  XSync(display, False);  // errors of earlier requests still go to the usual handler
  segmentRefused = false;
  XErrorHandler usual = XSetErrorHandler(NoteRefusal);
  const bool attached = XShmAttach(display, segment) && (XSync(display, False), !segmentRefused);
  XSetErrorHandler(usual);
  shmctl(segment->shmid, IPC_RMID, nullptr);
  return attached;
}

}  // namespace

bool X11Present::Attach(SDL_Window* window, const SDL_Surface* surface) {
  Detach();
  if (refused_) return false;
  Display* display = nullptr;
  ::Window xWindow = 0;
  XWindowAttributes attributes;
  if (!FindSharedWindow(window, display, xWindow, attributes) ||
      !FitsVisual(attributes, surface->format))
    return false;
  XShmSegmentInfo* segment = nullptr;
  XImage* image = CreateSharedImage(display, attributes, surface->w, surface->h, segment);
  if (!image) return false;
  if (!ServerAttaches(display, segment)) {
    refused_ = true;  // by this server for good: no window of ours asks again
    FreeImage(image, segment);
    return false;
  }
  display_ = display;
  window_ = xWindow;
  gc_ = XCreateGC(display, xWindow, 0, nullptr);
  image_ = image;
  segment_ = segment;
  lastPutMicros_ = 0;
  canvas_ = SDL_CreateRGBSurfaceWithFormatFrom(image->data, surface->w, surface->h, 32,
                                               image->bytes_per_line, surface->format->format);
  if (!canvas_) {
    Detach();
    return false;
  }
  return true;
}

void X11Present::Detach() {
  if (canvas_) SDL_FreeSurface(canvas_);
  canvas_ = nullptr;
  if (!image_) return;
  auto* display = static_cast<Display*>(display_);
  auto* segment = static_cast<XShmSegmentInfo*>(segment_);
  XShmDetach(display, segment);
  XSync(display, False);  // the server lets go of the segment before it goes
  FreeImage(static_cast<XImage*>(image_), segment);
  XFreeGC(display, static_cast<GC>(gc_));
  image_ = nullptr;
  segment_ = nullptr;
  gc_ = nullptr;
  display_ = nullptr;
}

void X11Present::BeforeDrawing() {
  if (!image_ || lastPutMicros_ == 0) return;
  if (NowMicros() - lastPutMicros_ < kReadSurelyMicros)
    XSync(static_cast<Display*>(display_), False);
  lastPutMicros_ = 0;  // read by now: a second look before the next put needs no answer
}

void X11Present::Put(const SDL_Rect& area) {
  if (!image_ || area.w <= 0 || area.h <= 0) return;
  auto* display = static_cast<Display*>(display_);
  XShmPutImage(display, window_, static_cast<GC>(gc_), static_cast<XImage*>(image_), area.x, area.y,
               area.x, area.y, static_cast<unsigned>(area.w), static_cast<unsigned>(area.h), False);
  XFlush(display);
  lastPutMicros_ = NowMicros();
}

#else

bool X11Present::Attach(SDL_Window*, const SDL_Surface*) { return false; }
void X11Present::Detach() {}
void X11Present::BeforeDrawing() {}
void X11Present::Put(const SDL_Rect&) {}

#endif
