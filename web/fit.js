// The picture on a touch device: the largest whole-number multiple of device pixels that fits its
// area, centred, with its edges on device pixels, so that a high-density screen shows it crisp.

// Places `stage` (positioned absolutely in `area`) for a picture of width × height pixels.
export function fitPicture(area, stage, width, height) {
  const ratio = window.devicePixelRatio || 1;
  const box = area.getBoundingClientRect();
  // The area in device pixels, from the first whole device pixel inside it.
  const left = Math.ceil(box.left * ratio - 0.01);
  const top = Math.ceil(box.top * ratio - 0.01);
  const areaWidth = Math.floor(box.right * ratio + 0.01) - left;
  const areaHeight = Math.floor(box.bottom * ratio + 0.01) - top;
  const scale = Math.max(1, Math.floor(Math.min(areaWidth / width, areaHeight / height)));
  const x = left + Math.floor((areaWidth - width * scale) / 2);
  const y = top + Math.floor((areaHeight - height * scale) / 2);
  Object.assign(stage.style, {
    left: `${x / ratio - box.left}px`, top: `${y / ratio - box.top}px`,
    width: `${(width * scale) / ratio}px`, height: `${(height * scale) / ratio}px`,
  });
  return scale;
}
