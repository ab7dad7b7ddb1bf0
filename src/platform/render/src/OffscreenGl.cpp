// The offscreen context: EGL display (surfaceless first, then the default
// display with a 1 x 1 pbuffer), a GLES 3.0 context, and a framebuffer object
// of the asked size, since a surfaceless context has no default framebuffer.
#include "platform/render/OffscreenGl.h"

#include "platform/core/Log.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

#include <cstring>

namespace platform {

namespace {

// Sets up an OpenGL ES 3.0 context that needs no window and a framebuffer object to draw into.
// create() drops whatever it held, then tries the displays in turn through makeContext(), which
// leaves the new context current; the GL calls that follow depend on that. A failure after the
// context exists goes through fail(), which releases the partly built state with destroy(). A null
// context_ means there is nothing to release, so destroy() may be called repeatedly.
bool hasExtension(const char* list, const char* name) {
    if (list == nullptr) {
        return false;
    }
    const std::size_t n = std::strlen(name);
    for (const char* p = std::strstr(list, name); p != nullptr; p = std::strstr(p + 1, name)) {
        // Only a whole word counts: searching for EGL_KHR_image also hits the start of
        // EGL_KHR_image_base, which is passed over because an underscore follows. Reading p[n]
        // stays inside the string, since n characters have matched and the terminator comes at the
        // latest there.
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
    if (eglBindAPI(EGL_OPENGL_ES_API) != EGL_TRUE) {
        return EGL_NO_CONTEXT;
    }
    // The surface type is given even when it is 0: left out, EGL assumes a window is wanted and
    // would pass over configs that cannot have one. No depth size is asked for, as depth lives in
    // the framebuffer object's own renderbuffer.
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
        const EGLint size[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
        surface = eglCreatePbufferSurface(display, config, size);
        if (surface == EGL_NO_SURFACE) {
            eglDestroyContext(display, context);
            return EGL_NO_CONTEXT;
        }
    }
    // Without a pbuffer both surfaces are EGL_NO_SURFACE, which works only where EGL supports
    // surfaceless contexts. On failure everything made here is undone, and surface is reset
    // because it is the caller's variable and must not keep a destroyed handle.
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

OffscreenGl::~OffscreenGl() {
    destroy();
}

// Always returns false, so a caller can release, record the reason and leave in one statement.
// destroy() does not touch error_, which therefore outlives the context.
bool OffscreenGl::fail(std::string reason) {
    destroy();
    error_ = std::move(reason);
    Log::error("offscreen GL: {}", error_);
    return false;
}

bool OffscreenGl::create(int width, int height) {
    destroy();
    error_.clear();
    if (width <= 0 || height <= 0) {
        return fail("the framebuffer size " + std::to_string(width) + " x " +
                    std::to_string(height) + " is not positive");
    }
    // Asking with no display returns the client extensions, or null where EGL cannot answer that;
    // hasExtension() takes null as not found.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    EGLSurface surface = EGL_NO_SURFACE;
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    if (hasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        // An extension function need not be exported by the EGL library, so its address is looked
        // up at run time. If it is missing, context stays empty and the default display is tried.
        auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
            eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay != nullptr) {
            display =
                getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
            context = makeContext(display, false, surface);
        }
    }
    if (context == EGL_NO_CONTEXT) {
        display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
        context = makeContext(display, true, surface);
        if (context == EGL_NO_CONTEXT) {
            return fail("no EGL display offers an OpenGL ES 3.0 context (EGL error 0x" +
                        fmt::format("{:x}", eglGetError()) + ")");
        }
    }
    // Stored before any GL object is made, because destroy() works from these members: an
    // incomplete framebuffer below must still release the context and surface.
    display_ = display;
    context_ = context;
    surface_ = surface;
    width_ = width;
    height_ = height;

    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(1, &colour_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    // Depth and stencil share one packed renderbuffer, attached once at the combined attachment
    // point.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        return fail("the " + std::to_string(width) + " x " + std::to_string(height) +
                    " framebuffer is incomplete");
    }
    glViewport(0, 0, width, height);
    return true;
}

// Sets only the framebuffer and viewport; the context itself must already be current on the
// calling thread.
void OffscreenGl::bind() const {
    if (valid()) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glViewport(0, 0, width_, height_);
    }
}

void OffscreenGl::destroy() {
    if (context_ == nullptr) {
        return;
    }
    auto* display = static_cast<EGLDisplay>(display_);
    // GL deletes act on the current context, which may by now be another one, so this object's own
    // is made current first.
    eglMakeCurrent(display, static_cast<EGLSurface>(surface_), static_cast<EGLSurface>(surface_),
                   static_cast<EGLContext>(context_));
    if (framebuffer_ != 0) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteRenderbuffers(1, &colour_);
        glDeleteRenderbuffers(1, &depth_);
    }
    framebuffer_ = colour_ = depth_ = 0;
    // EGL puts off destroying a context or surface that is still current, so both are let go
    // before the destroy calls.
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (surface_ != nullptr) {
        eglDestroySurface(display, static_cast<EGLSurface>(surface_));
    }
    eglDestroyContext(display, static_cast<EGLContext>(context_));
    // The display stays initialised: EGL keeps one per platform and process,
    // other contexts may use it, and terminating it unloads the driver.
    display_ = context_ = surface_ = nullptr;
    width_ = height_ = 0;
}

} // namespace platform
