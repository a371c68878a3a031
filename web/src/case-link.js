// A case kept in the page's address (its fragment) and in the browser's
// storage: the base name and the file's bytes, compressed, so that the
// address is a link to the case and a reload finds it again; with it the
// choice to apply the limits with losses and the sweep the user typed.

/** @typedef {{ name: string, bytes: Uint8Array, enforceLimits?: boolean, sweep?: string }} KeptCase */

const STORAGE_KEY = 'zav.case';

/** @param {Uint8Array} bytes */
function base64url(bytes) {
  let text = '';
  for (let at = 0; at < bytes.length; at += 8192) text += String.fromCharCode(...bytes.subarray(at, at + 8192));
  return btoa(text).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

/** @param {string} text */
function fromBase64url(text) {
  const binary = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
  return Uint8Array.from(binary, (character) => character.charCodeAt(0));
}

/** @param {Uint8Array} bytes @param {CompressionStream | DecompressionStream} stream */
async function through(bytes, stream) {
  const output = new Response(new Blob([/** @type {BlobPart} */ (bytes)]).stream().pipeThrough(stream));
  return new Uint8Array(await output.arrayBuffer());
}

/** The fragment of the address that holds a case. @param {KeptCase} kept */
export async function caseFragment({ name, bytes, enforceLimits, sweep }) {
  const packed = await through(bytes, new CompressionStream('deflate-raw'));
  const choices = `${enforceLimits ? '&limits=enforced' : ''}${sweep === undefined ? '' : `&sweep=${encodeURIComponent(sweep)}`}`;
  return `#case=${encodeURIComponent(name)}&z=${base64url(packed)}${choices}`;
}

/** The case a fragment holds, or null. @param {string} fragment @returns {Promise<KeptCase | null>} */
export async function caseOfFragment(fragment) {
  const fields = new URLSearchParams(fragment.replace(/^#/, ''));
  const name = fields.get('case');
  const packed = fields.get('z');
  if (name === null || packed === null) return null;
  try {
    const bytes = await through(fromBase64url(packed), new DecompressionStream('deflate-raw'));
    return withChoices({ name, bytes }, fields.get('limits') === 'enforced', fields.get('sweep'));
  } catch {
    return null;
  }
}

/** @param {KeptCase} kept */
export function keepCase({ name, bytes, enforceLimits, sweep }) {
  try {
    localStorage.setItem(STORAGE_KEY, JSON.stringify({ name, bytes: base64url(bytes), enforceLimits: Boolean(enforceLimits), sweep }));
  } catch {
    // Storage full or refused: the address still holds the case.
  }
}

/** @returns {KeptCase | null} */
export function keptCase() {
  try {
    const kept = JSON.parse(localStorage.getItem(STORAGE_KEY) ?? 'null');
    if (!kept || typeof kept.name !== 'string' || typeof kept.bytes !== 'string') return null;
    return withChoices({ name: kept.name, bytes: fromBase64url(kept.bytes) }, kept.enforceLimits === true, kept.sweep);
  } catch {
    return null;
  }
}

/**
 * A kept case with the choices that differ from a new case's.
 * @param {KeptCase} kept @param {boolean} enforceLimits @param {unknown} sweep
 * @returns {KeptCase}
 */
function withChoices(kept, enforceLimits, sweep) {
  return { ...kept, ...(enforceLimits ? { enforceLimits: true } : {}), ...(typeof sweep === 'string' ? { sweep } : {}) };
}
