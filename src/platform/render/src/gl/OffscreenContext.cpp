// The offscreen context: EGL display (surfaceless first, then the default
// display with a 1 x 1 pbuffer), a GLES 3.0 context, and a framebuffer object
// of the asked size, since a surfaceless context has no default framebuffer.
#include "platform/render/OffscreenContext.h"

#include "platform/core/Log.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

#include <cstring>

namespace platform {

#ifndef __EMSCRIPTEN__
namespace {

// Provides a GLES 3.0 context without a window, plus a framebuffer object to draw into. create()
// tries the displays through makeContext(), which returns a context that is already current,
// stores the handles in Egl and then builds the framebuffer. fail() undoes whatever was stored and
// keeps the reason for error(). Egl::destroy() serves a repeated create(), a failure and the
// destructor alike, and a null context marks the empty state that valid() tests. Under Emscripten
// create() always fails.
bool hasExtension(const char* list, const char* name) {
    if (list == nullptr) {
        return false;
    }
    const std::size_t n = std::strlen(name);
    for (const char* p = std::strstr(list, name); p != nullptr; p = std::strstr(p + 1, name)) {
        // Only whole names count: "EGL_EXT_platform" must not match inside
        // "EGL_EXT_platform_base". p[-1] is read only when p is past the start, and p[n] is at
        // worst the closing zero.
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) {
            return true;
        }
    }
    return false;
}

// Tries one display: initialises it and makes a GLES 3 context on it.
EGLContext makeContext(EGLDisplay display, bool pbuffer, EGLSurface& surface) {
    EGLint major = 0;
    EGLint minor = 0;
    if (display == EGL_NO_DISPLAY || eglInitialize(display, &major, &minor) != EGL_TRUE) {
        return EGL_NO_CONTEXT;
    }
    // The bound API is per thread and decides which kind of context eglCreateContext makes.
    if (eglBindAPI(EGL_OPENGL_ES_API) != EGL_TRUE) {
        return EGL_NO_CONTEXT;
    }
    // The surface type is given even when it is 0, because EGL's default asks for window support,
    // which a surfaceless display's configs need not have.
    const EGLint attributes[] = {EGL_RENDERABLE_TYPE,
                                 EGL_OPENGL_ES3_BIT,
                                 EGL_SURFACE_TYPE,
                                 pbuffer ? EGL_PBUFFER_BIT : 0,
                                 EGL_RED_SIZE,
                                 8,
                                 EGL_GREEN_SIZE,
                                 8,
                                 EGL_BLUE_SIZE,
                                 8,
                                 EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (eglChooseConfig(display, attributes, &config, 1, &count) != EGL_TRUE || count < 1) {
        return EGL_NO_CONTEXT;
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0,
                                        EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        return EGL_NO_CONTEXT;
    }
    surface = EGL_NO_SURFACE;
    if (pbuffer) {
        // The single pixel is never the drawing target; the surface exists so that the context can
        // be made current where a surfaceless one is not used.
        const EGLint size[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
        surface = eglCreatePbufferSurface(display, config, size);
        if (surface == EGL_NO_SURFACE) {
            eglDestroyContext(display, context);
            return EGL_NO_CONTEXT;
        }
    }
    // On success the context stays current on this thread, and create() relies on that for its GL
    // calls. On failure both objects are freed and surface is reset, so the caller holds no dead
    // handle.
    if (eglMakeCurrent(display, surface, surface, context) != EGL_TRUE) {
        if (surface != EGL_NO_SURFACE) {
            eglDestroySurface(display, surface);
        }
        eglDestroyContext(display, context);
        surface = EGL_NO_SURFACE;
        return EGL_NO_CONTEXT;
    }
    return context;
}

} // namespace
#endif

// The handles are meaningful only while context is set; destroy() brings them all back to these
// defaults. error is left out of that, so the reason outlives the clean-up.
struct OffscreenContext::Egl {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    EGLSurface surface = EGL_NO_SURFACE;
    GLuint framebuffer = 0;
    GLuint colour = 0;
    GLuint depth = 0;
    int width = 0;
    int height = 0;
    std::string error;

    bool fail(std::string reason);
    void destroy();
};

OffscreenContext::OffscreenContext() : egl_(std::make_unique<Egl>()) {}

OffscreenContext::~OffscreenContext() {
    destroy();
}

bool OffscreenContext::valid() const {
    return egl_->context != EGL_NO_CONTEXT;
}
int OffscreenContext::width() const {
    return egl_->width;
}
int OffscreenContext::height() const {
    return egl_->height;
}
const std::string& OffscreenContext::error() const {
    return egl_->error;
}

// Null unless create() has succeeded. The context is not made current here, so it must still be
// the current one on this thread.
std::unique_ptr<RenderBackend> OffscreenContext::backend() const {
    if (!valid()) {
        return nullptr;
    }
    // The framebuffer is bound and stays so: the back end draws into what is bound.
    glBindFramebuffer(GL_FRAMEBUFFER, egl_->framebuffer);
    return RenderBackend::gles();
}

// Always returns false, so create() can clean up, record and log the reason, and return in one
// statement.
bool OffscreenContext::Egl::fail(std::string reason) {
    destroy();
    error = std::move(reason);
    Log::error("offscreen GL: {}", error);
    return false;
}

void OffscreenContext::destroy() {
    egl_->destroy();
}

bool OffscreenContext::create(int width, int height) {
    Egl& e = *egl_;
    // The old context goes before the size is checked, so a refused size also leaves the object
    // empty.
    e.destroy();
    e.error.clear();
    if (width <= 0 || height <= 0) {
        return e.fail("the framebuffer size " + std::to_string(width) + " x " +
                      std::to_string(height) + " is not positive");
    }
#ifdef __EMSCRIPTEN__
    // A page draws only into its canvas.
    return e.fail("the browser has no offscreen OpenGL ES context");
#else
    // Without a display this asks for the client extensions; the answer is null where EGL has none
    // to list, which hasExtension() takes as not found.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    EGLSurface surface = EGL_NO_SURFACE;
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    if (hasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
            eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay != nullptr) {
            display =
                getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
            context = makeContext(display, false, surface);
        }
    }
    // The fallback covers three cases: the extension is not listed, its entry point is not found,
    // or no context could be made on the surfaceless display.
    if (context == EGL_NO_CONTEXT) {
        display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
        context = makeContext(display, true, surface);
        if (context == EGL_NO_CONTEXT) {
            return e.fail("no EGL display offers an OpenGL ES 3.0 context (EGL error 0x" +
                          fmt::format("{:x}", eglGetError()) + ")");
        }
    }
    // Stored before any framebuffer work, so that a failure from here on lets fail() release the
    // context and surface through destroy().
    e.display = display;
    e.context = context;
    e.surface = surface;
    e.width = width;
    e.height = height;

    glGenFramebuffers(1, &e.framebuffer);
    glGenRenderbuffers(1, &e.colour);
    glGenRenderbuffers(1, &e.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, e.colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, e.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, e.framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, e.colour);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              e.depth);
    // A size above the driver's renderbuffer limit ends here too: the storage calls then allocate
    // nothing, and an attachment without storage is incomplete.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        return e.fail("the " + std::to_string(width) + " x " + std::to_string(height) +
                      " framebuffer is incomplete");
    }
    // A new context takes its viewport from the surface it is first made current with, which here
    // is absent or 1 x 1, so it must be set to the real size.
    glViewport(0, 0, width, height);
    return true;
#endif
}

void OffscreenContext::Egl::destroy() {
    if (context == EGL_NO_CONTEXT) {
        return;
    }
    // GL deletions act on the current context, and another one may have become current since
    // create().
    eglMakeCurrent(display, surface, surface, context);
    if (framebuffer != 0) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteRenderbuffers(1, &colour);
        glDeleteRenderbuffers(1, &depth);
    }
    framebuffer = colour = depth = 0;
    // The context is detached first, because EGL puts off destroying a context or surface that is
    // still current.
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (surface != EGL_NO_SURFACE) {
        eglDestroySurface(display, surface);
    }
    eglDestroyContext(display, context);
    // The display stays initialised: EGL keeps one per platform and process,
    // other contexts may use it, and terminating it unloads the driver.
    display = EGL_NO_DISPLAY;
    context = EGL_NO_CONTEXT;
    surface = EGL_NO_SURFACE;
    width = height = 0;
}

} // namespace platform
