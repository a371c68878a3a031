// A box a wide table scrolls in, sideways, instead of the page. While its
// content is wider than the box, the box is a named region in the tab order,
// so that it can be scrolled from the keyboard and assistive tools say what
// it holds; while the content fits, it is a plain box and no tab stop.

/** @param {HTMLElement} content @param {string} name @returns {HTMLDivElement} */
export function scrollBox(content, name) {
  const box = document.createElement('div');
  box.className = 'table-scroll';
  box.append(content);
  const follow = () => {
    const scrolls = box.scrollWidth > box.clientWidth + 1;
    if (scrolls) {
      box.tabIndex = 0;
      box.setAttribute('role', 'region');
      box.setAttribute('aria-label', name);
    } else {
      box.removeAttribute('tabindex');
      box.removeAttribute('role');
      box.removeAttribute('aria-label');
    }
    box.dataset.scrolls = String(scrolls);
  };
  // A box not yet shown (a closed "details") is measured when it is.
  new ResizeObserver(follow).observe(box);
  return box;
}
