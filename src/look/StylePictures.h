#pragma once

// The pictures Qt's own style draws with (the frame of a group box) are read
// by Qt without naming their format, and to guess it Qt loads every image
// plugin it has (SVG with its library, GIF, ICO, JPEG) on the first paint.
// preloadStylePictures() has them read as PNG at the first paint and left
// in the pixmap cache under the key Qt looks them up by, so no plugin is
// loaded for them.
// Should a Qt version look them up otherwise, it reads them itself as before.
void preloadStylePictures();
