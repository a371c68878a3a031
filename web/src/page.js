// The page: the case form and its text, the files, the checker at every
// change, the run in the worker (then the results record and the user's
// sweep that feed the summary and the plots), each stoppable and each
// showing how far it went, the case kept in the address and in the
// browser's storage, in Spanish or English. What a first run needs is here;
// the showing of results and of the load curve is loaded when first used.
import { readCase, writeCase, writeField, emptyCase, fieldAt, setField } from './case-columns.js';
import { CaseForm, placeKey } from './case-form.js';
import { RunControl, StoppedError } from './run-control.js';
import { parseFindings } from './checker-findings.js';
import { showCaseText, showRuler, followScroll } from './text-view.js';
import { CaseCodec, MAX_CASE_BYTES, byteString, stringBytes, readable } from './case-bytes.js';
import { caseFragment, caseOfFragment, keepCase, keptCase } from './case-link.js';
import { GENERAL_FIELDS, PLANT_FIELDS, LOSS_FIELD } from './case-columns.js';
import { SweepFields } from './sweep-fields.js';
import { countIterations } from './report-progress.js';
import { translate, loadLanguage } from './texts.js';

/**
 * @typedef {import('./texts.js').Language} Language
 * @typedef {import('./checker-findings.js').Finding} Finding
 * @typedef {import('./case-columns.js').FieldError} FieldError
 * @typedef {import('./case-columns.js').FieldPlace} FieldPlace
 * @typedef {import('./results-view.js').Results} Results
 * @typedef {import('./curve-view.js').Curve} Curve
 * @typedef {import('./case-link.js').KeptCase} KeptCase
 */

/** The example menu's cases, put in by the build. */
const EXAMPLES = /** @type {string[]} */ (JSON.parse(process.env.ZAV_EXAMPLES ?? '[]'));
/** The first example's bytes in base64, put in by the build, so that the page opens with it at once. */
const FIRST_EXAMPLE = process.env.ZAV_FIRST_EXAMPLE ?? '';
const CHECK_DELAY_MS = 150;
const LINK_DELAY_MS = 300;
const TICK_MS = 250;
/** A report longer than this (a run of many iterations writes megabytes) is
 * shown by its beginning and its end; the download holds all of it. */
const SHOWN_REPORT_BYTES = 256 * 1024;

/** @param {string} id */
const element = (id) => /** @type {HTMLElement} */ (document.getElementById(id));
const nameInput = /** @type {HTMLInputElement} */ (element('case-name'));
const examples = /** @type {HTMLSelectElement} */ (element('examples'));
const enforceLimits = /** @type {HTMLInputElement} */ (element('enforce-limits'));
const curveDemands = /** @type {HTMLTextAreaElement} */ (element('curve-demands'));
const buttons = {
  calculate: /** @type {HTMLButtonElement} */ (element('calculate')),
  stop: /** @type {HTMLButtonElement} */ (element('stop')),
  download: /** @type {HTMLButtonElement} */ (element('download-report')),
  curve: /** @type {HTMLButtonElement} */ (element('curve-run')),
};

const state = {
  /** @type {Language} */ language: storedLanguage(),
  /** the case file as a byte string: what runs, is checked, shown and saved */ text: '',
  codec: CaseCodec.fresh(),
  /** counts the changes of the case; results carry the one they ran */ revision: 0,
  /** @type {FieldError[]} */ refusals: [],
  /** the fields typed since the case was opened, whose refusals stop a run; 'all' once the form wrote the whole text
   * @type {Set<string> | 'all'} */ typed: new Set(),
  /** @type {Finding[]} */ findings: [],
  /** @type {'checking' | 'checked' | 'unavailable'} */ checking: 'checking',
  /** whether zav-check takes --lang (older ones refuse it) */ checkerLanguages: true,
  /** @type {Results | null} */ results: null,
  /** the last load curve @type {Curve | null} */ curve: null,
  /** the program's reason for refusing the sweep typed, null when it takes it @type {string | null} */ sweepRefusal: null,
  /** the work under way: the run, then the record and the sweep */ job: 0,
  running: false,
  ready: false,
  /** @type {{ key: string, values?: Record<string, string | number> }} */ status: { key: 'run.loading' },
  /** @type {{ key: string, values?: Record<string, string | number> } | null} */ fileMessage: null,
};

/** @param {string} key @param {Record<string, string | number>} [values] */
const t = (key, values) => translate(state.language, key, values);

const control = new RunControl();
/** The checker's worker; it also asks zav whether it takes the sweep typed. */
const checker = new RunControl();
const form = new CaseForm(/** @type {HTMLFormElement} */ (element('case-form')), emptyCase(2), t, (places, restructured) => caseTyped(places, restructured));
const sweep = new SweepFields(element('sweep-range'), () => sweepTyped());

/** The showing of results and of the load curve, each loaded when first needed. */
const views = {
  /** @type {Promise<typeof import('./results-view.js')> | null} */ results: null,
  /** @type {typeof import('./results-view.js') | null} */ resultsLoaded: null,
  /** @type {Promise<typeof import('./curve-view.js')> | null} */ curve: null,
  /** @type {typeof import('./curve-view.js') | null} */ curveLoaded: null,
};
const resultsView = () => (views.results ??= import('./results-view.js').then((view) => {
  // The charts are drawn for a narrow or a wide window: again when that changes.
  view.redrawOnWidthChange(() => showResults());
  return (views.resultsLoaded = view);
}));
const curveView = () => (views.curve ??= import('./curve-view.js').then((view) => (views.curveLoaded = view)));

/** The statuses that tell how the last piece of work ended. */
const ENDED_STATUSES = new Set(['run.ended', 'run.endedPlain', 'run.stopped', 'run.plotsStopped', 'run.failed', 'curve.done', 'curve.failed']);

/** @returns {Language} */
function storedLanguage() {
  try {
    return localStorage.getItem('zav.language') === 'en' ? 'en' : 'es';
  } catch {
    return 'es';
  }
}

/** @param {string} key @param {Record<string, string | number>} [values] */
function setStatus(key, values) {
  state.status = { key, values };
  element('status').textContent = t(key, values);
}

/** @param {string | null} key @param {Record<string, string | number>} [values] */
function setFileMessage(key, values) {
  state.fileMessage = key === null ? null : { key, values };
  element('file-message').textContent = key === null ? '' : t(key, values);
}

/** The bytes of the case, as they run and are saved. */
const caseBytes = () => stringBytes(state.text);
/** The program's options for every run. */
const runOptions = () => (enforceLimits.checked ? ['--enforce-limits'] : []);

/**
 * The form changed: only the fields it touched change in the text (every
 * other byte stays as it was), unless N changed the number of lines, when
 * the whole text is written again with the same line ends.
 * @param {FieldPlace[]} places @param {boolean} restructured
 */
function caseTyped(places, restructured) {
  const model = form.model;
  const { text, errors } = writeCase(model, state.text.includes('\r\n') ? '\r\n' : '\n');
  if (restructured || state.text === '') {
    state.text = text;
    state.typed = 'all';
  } else {
    for (const place of places) {
      state.text = setField(state.text, place, fieldColumns(place), model.plants.length);
      if (state.typed !== 'all') state.typed.add(placeKey(place));
    }
  }
  state.refusals = [...errors, ...[...form.unencodable].map((index) => titleRefusal(index))];
  caseChanged();
}

/** @param {number} index @returns {FieldError} */
function titleRefusal(index) {
  return { where: { part: 'title', index }, problem: /** @type {any} */ ('not_encodable'), layout: { name: 'title', kind: 'int', width: 80, decimals: 0 } };
}

/** The columns a field of the form writes (blank when refused). @param {FieldPlace} place */
function fieldColumns(place) {
  const model = form.model;
  /** @param {string} typed @param {import('./case-columns.js').FieldLayout} layout */
  const columns = (typed, layout) => {
    const written = writeField(typed, layout);
    return written.ok ? written.columns : ' '.repeat(layout.width);
  };
  switch (place.part) {
    case 'title': return model.titles[place.index];
    case 'general': return columns(model.general[/** @type {keyof typeof model.general} */ (place.name)], /** @type {any} */ (GENERAL_FIELDS.find((layout) => layout.name === place.name)));
    case 'plant': return columns(model.plants[place.row][/** @type {keyof typeof model.plants[number]} */ (place.name)], /** @type {any} */ (PLANT_FIELDS.find((layout) => layout.name === place.name)));
    case 'loss': return columns(model.losses[place.row][place.column], LOSS_FIELD);
    default: return '';
  }
}

/**
 * A case came from a file, an example, the address or the storage: the form
 * shows it, the bytes stay exactly as they were, the results of the case
 * before are put away, and the status speaks of the new case. The sweep
 * comes from the case, unless the address or the storage kept one with it.
 * @param {string} name @param {Uint8Array} bytes @param {KeptCase} [kept] the choices kept with the case
 */
function caseOpened(name, bytes, kept) {
  document.body.dataset.opened = String(Number(document.body.dataset.opened ?? 0) + 1);
  nameInput.value = name;
  state.text = byteString(bytes);
  state.codec = CaseCodec.of(bytes);
  const model = readCase(state.text);
  form.show(model, state.codec);
  state.refusals = writeCase(model).errors;
  state.typed = new Set();
  state.findings = [];
  state.checking = 'checking';
  if (kept) enforceLimits.checked = Boolean(kept.enforceLimits);
  sweep.own = false;
  if (kept?.sweep) sweep.keep(kept.sweep);
  showFindingList();
  setFileMessage(null);
  clearResults();
  caseChanged();
}

let checkTimer = 0;
let linkTimer = 0;
let checkSerial = 0;

/**
 * Anything about the case changed: the view, the notes, the check, the
 * sweep, the link; the results are marked old, and a status that told how
 * the last work ended now says that the results shown are of an earlier
 * case (or that the case is ready).
 */
function caseChanged() {
  state.revision += 1;
  sweep.fill(form.model.plants);
  showText();
  showNotes();
  showResults();
  if (!state.running && ENDED_STATUSES.has(state.status.key)) setStatus(state.results || state.curve ? 'run.caseChanged' : 'run.ready');
  updateButtons();
  clearTimeout(checkTimer);
  clearTimeout(linkTimer);
  element('findings').setAttribute('aria-busy', 'true');
  element('findings').dataset.state = 'checking';
  // A check still under way for an earlier text is dropped when it answers.
  const serial = ++checkSerial;
  checkTimer = window.setTimeout(() => check(serial), CHECK_DELAY_MS);
  linkTimer = window.setTimeout(keepInAddress, LINK_DELAY_MS);
  sweepTyped();
}

let sweepTimer = 0;
let sweepSerial = 0;

/** The sweep typed (or filled from the case) is asked of the program, which may refuse it; the address follows. */
function sweepTyped() {
  clearTimeout(sweepTimer);
  clearTimeout(linkTimer);
  linkTimer = window.setTimeout(keepInAddress, LINK_DELAY_MS);
  const serial = ++sweepSerial;
  const text = sweep.text();
  sweepTimer = window.setTimeout(async () => {
    await programReady;
    const reply = await checker.send({ kind: 'sweep-check', pd: text }).catch(() => null);
    if (serial !== sweepSerial || !reply || reply.kind !== 'sweep-checked') return;
    state.sweepRefusal = reply.refusal;
    showSweepRefusal();
    updateButtons();
    element('sweep-range').dataset.checked = text;
  }, CHECK_DELAY_MS);
}

function showSweepRefusal() {
  sweep.showRefusal(state.sweepRefusal === null ? null : t('sweep.refused', { reason: state.sweepRefusal }));
}

/** The address and the storage follow the case. */
async function keepInAddress() {
  /** @type {KeptCase} */
  const kept = { name: caseName(), bytes: caseBytes(), enforceLimits: enforceLimits.checked, ...(sweep.own ? { sweep: sweep.text() } : {}) };
  keepCase(kept);
  const fragment = await caseFragment(kept);
  if (location.hash !== fragment) history.replaceState(null, '', fragment);
  document.body.dataset.linked = String(state.revision);
}

/** @param {number} serial the change this check is for */
async function check(serial) {
  await checkerReady;
  const bytes = caseBytes();
  const name = caseName();
  const language = state.checkerLanguages ? state.language : undefined;
  let reply = await checker.send({ kind: 'check', name, bytes, language }).catch(() => null);
  if (reply && reply.kind === 'checked' && language && reply.status === 2 && /--lang/.test(reply.stderr)) {
    // A checker that does not know --lang yet: its findings in its own language.
    state.checkerLanguages = false;
    document.body.dataset.checkerLanguages = "false";
    reply = await checker.send({ kind: 'check', name, bytes }).catch(() => null);
  }
  if (serial !== checkSerial) return;
  state.checking = reply && reply.kind === 'checked' ? 'checked' : 'unavailable';
  state.findings = reply && reply.kind === 'checked' ? parseFindings(reply.findings) : [];
  showText();
  showNotes();
  showFindingList();
}

function showText() {
  showCaseText(element('case-text'), element('ruler'), state.text, state.codec, state.findings, t);
}

/** The findings list changes only when the findings do, so that it is announced only then. */
function showFindingList() {
  const list = element('findings');
  list.dataset.state = state.checking;
  list.setAttribute('aria-busy', 'false');
  const texts = state.findings.map((finding) => t('text.finding', { ...finding, column: finding.column }));
  const quiet = { checking: 'text.checking', checked: 'text.noFindings', unavailable: 'text.unavailable' }[state.checking];
  const wanted = texts.length > 0 ? texts : [t(quiet)];
  const shown = [...list.children].map((item) => item.textContent);
  if (shown.length === wanted.length && shown.every((text, index) => text === wanted[index])) return;
  list.replaceChildren(...wanted.map((text) => Object.assign(document.createElement('li'), { textContent: text, className: texts.length ? '' : 'none' })));
}

function showNotes() {
  /** @type {Map<string, string>} */
  const refusals = new Map();
  for (const error of state.refusals) {
    const { layout } = error;
    const values = { width: layout.width, min: layout.min ?? '', max: layout.max ?? '' };
    const key = error.problem === 'out_of_range' && layout.max === undefined ? 'problem.at_least' : `problem.${error.problem}`;
    refusals.set(placeKey(error.where), t(key, values));
  }
  /** @type {Map<string, string>} */
  const warnings = new Map();
  const lines = state.text.split('\n');
  for (const finding of state.findings) {
    const place = fieldAt(lines, finding.line, finding.column, form.model.plants.length);
    if (!place) continue;
    const key = placeKey(place);
    warnings.set(key, [warnings.get(key), finding.text].filter(Boolean).join(' · '));
  }
  form.showNotes(refusals, warnings);
}

/** Whether a field typed into the form is refused: a field of an opened file runs as its bytes stand. */
function typedRefused() {
  const typed = state.typed;
  return state.refusals.some((error) => typed === 'all' || typed.has(placeKey(error.where)));
}

function updateButtons() {
  const caseRefused = typedRefused();
  const refused = caseRefused || state.sweepRefusal !== null;
  buttons.calculate.disabled = !state.ready || refused;
  if (!state.running && document.activeElement === buttons.stop) buttons.calculate.focus();
  buttons.stop.disabled = !state.running;
  buttons.download.disabled = !state.results?.report;
  buttons.curve.disabled = !state.ready || caseRefused || curveDemands.value.trim() === '';
  if (!state.running && refused) setStatus('run.formErrors');
  else if (!state.running && state.status.key === 'run.formErrors') setStatus('run.ready');
}

/** The base name the program is given: the name field, without blanks at its end. */
function caseName() {
  return nameInput.value.replace(/\s+$/, '');
}

let ticker = 0;

/**
 * While work goes on, the status shows how long it has run and how far it
 * went: `progress` holds the counts, which the worker's reports update.
 * @param {string} key @param {number} begun @param {Record<string, string | number>} [progress]
 */
function tick(key, begun, progress = {}) {
  clearInterval(ticker);
  const show = () => setStatus(key, { ...progress, seconds: ((performance.now() - begun) / 1000).toFixed(1) });
  show();
  ticker = window.setInterval(show, TICK_MS);
  return show;
}

/** Ends the work under way (the run or the runs that feed the plots). @param {string} statusKey */
function stopWork(statusKey) {
  control.stop();
  state.job += 1;
  state.running = false;
  clearInterval(ticker);
  const results = state.results;
  if (results) {
    if (results.recordState === 'waiting') results.recordState = 'stopped';
    if (results.sweepState === 'waiting') results.sweepState = 'stopped';
  }
  setStatus(results && statusKey === 'run.stopped' ? 'run.plotsStopped' : statusKey);
  showResults();
  updateButtons();
}

/**
 * One piece of stoppable work: the work under way is ended, the new one gets
 * the next job number, and once it is over, if no later work has begun, the
 * buttons come back and the body's dataset marks its end under `endedKey`.
 * @param {'finished' | 'curveFinished'} endedKey @param {(job: number) => Promise<void>} work
 */
async function runJob(endedKey, work) {
  if (state.running) stopWork('run.stopped');
  const job = ++state.job;
  state.running = true;
  try {
    await work(job);
  } catch (error) {
    if (job === state.job && !(error instanceof StoppedError)) setStatus('run.failed', { message: String(error) });
  } finally {
    if (job === state.job) {
      clearInterval(ticker);
      state.running = false;
      updateButtons();
      document.body.dataset[endedKey] = String(job);
    }
  }
}

/**
 * A run: the case as an operator runs it (its console and report), then
 * its results record (the summary and the plots), then the user's sweep,
 * each showing how far it went.
 */
async function calculate() {
  if (buttons.calculate.disabled) return;
  await runJob('finished', async (job) => {
    const name = caseName();
    const bytes = caseBytes();
    const revision = state.revision;
    const options = runOptions();
    const range = sweep.text();
    state.results = null;
    showResults();
    updateButtons();
    // The showing of results is loaded while the case runs.
    const viewing = resultsView();
    // The status counts the passes of the dispatch without losses (the
    // program tells of them: they write nothing), then the iterations with
    // losses.
    const running = { iterations: 0, passes: 0 };
    const runningKey = () => (running.iterations > 0 ? 'run.progress' : running.passes > 0 ? 'run.progressPasses' : 'run.progressBegun');
    const begun = performance.now();
    let showRunning = tick(runningKey(), begun, running);
    await programForRun();
    if (job !== state.job) return;
    const ran = await control.send({ kind: 'run', name, bytes, options, language: state.language }, (update) => {
      running.iterations = update.iterations;
      running.passes = update.passes;
      if (state.status.key !== runningKey()) showRunning = tick(runningKey(), begun, running);
      else showRunning();
    });
    if (ran.kind !== 'ran' || job !== state.job) return;
    document.body.dataset.runMs = ran.runMs.toFixed(3);
    const iterations = ran.report ? countIterations(new TextDecoder().decode(ran.report), 0) : 0;
    /** @type {Results} */
    const results = {
      name, revision, status: ran.status, console: ran.console, stderr: ran.stderr, report: ran.report, runMs: ran.runMs, iterations,
      record: null, recordState: 'waiting', sweep: null, sweepMessage: null, sweepState: 'waiting',
    };
    state.results = results;
    showResults();
    updateButtons();
    // The record's run writes the report again: its iterations so far
    // against the run's tell how far the reading is.
    // A run with no iteration with losses counts the passes without them.
    const reading = { iterations: 0, total: iterations, passes: 0 };
    const readingKey = () => (iterations > 0 ? 'run.reading' : reading.passes > 0 ? 'run.readingPasses' : 'run.plotting');
    const readingBegun = performance.now();
    let showReading = tick(readingKey(), readingBegun, reading);
    const recorded = await control.send({ kind: 'results', name, bytes, options }, (update) => {
      reading.iterations = Math.min(update.iterations, iterations);
      reading.passes = update.passes;
      if (state.status.key !== readingKey()) showReading = tick(readingKey(), readingBegun, reading);
      else showReading();
    });
    const view = await viewing;
    if (recorded.kind !== 'results' || job !== state.job) return;
    const record = view.readRecord(recorded.output);
    results.record = record;
    results.recordState = record ? 'read' : 'unavailable';
    const ended = { ms: ran.runMs.toFixed(1), ending: record ? view.endedText(record, t) : '' };
    const endedKey = record ? 'run.ended' : 'run.endedPlain';
    const sweeping = Boolean(record?.input && record.lossless);
    results.sweepState = sweeping ? 'waiting' : 'none';
    showResults();
    element('summary-region').scrollIntoView({ block: 'start' });
    clearInterval(ticker);
    setStatus(endedKey, ended);
    if (!sweeping) return;
    const sweepProgress = { ...ended, rows: 0 };
    const showSweeping = tick('run.endedPlotting', performance.now(), sweepProgress);
    const swept = await control.send({ kind: 'results', name, bytes, options, pd: range }, (update) => {
      // The table's header is its first line.
      sweepProgress.rows = Math.max(0, update.rows - 1);
      showSweeping();
    });
    if (swept.kind !== 'results' || job !== state.job) return;
    const table = view.readSweep(swept.output);
    if (table.rows.length > 0) {
      results.sweep = table.rows;
      results.sweepState = 'read';
    } else {
      results.sweepState = 'refused';
      results.sweepMessage = swept.stderr.split('\n')[0].replace(/^zav: /, '') || String(swept.status);
    }
    element('plots').dataset.sweepLimits = table.limitsColumn ? 'column' : 'none';
    clearInterval(ticker);
    setStatus(endedKey, ended);
    showResults();
  });
}

/**
 * The summary, the console, the report and the plots of the last run,
 * marked when the case has changed since; the summary and the plots once
 * their showing is loaded.
 */
function showResults() {
  const results = state.results;
  const stale = results !== null && results.revision !== state.revision;
  const staleNote = element('stale');
  staleNote.hidden = !stale;
  staleNote.textContent = stale ? t('summary.stale', { name: results?.name ?? '' }) : '';
  element('results').classList.toggle('is-stale', stale);
  element('results').dataset.revision = results ? String(results.revision) : '';
  const summary = element('summary');
  const plots = element('plots');
  summary.dataset.state = !results ? (state.running ? 'running' : 'empty') : results.recordState;
  const view = views.resultsLoaded;
  if (!results || !view) {
    summary.replaceChildren(paragraph(!results && !state.running ? 'summary.none' : 'summary.waiting'));
    plots.dataset.state = !results ? 'empty' : 'waiting';
    plots.replaceChildren(paragraph(!results ? 'plots.none' : 'plots.waiting'));
    if (results) resultsView().then(() => showResults());
  } else {
    view.renderSummary(summary, results, t);
    view.renderPlots(plots, results, t);
  }
  const consoleView = element('console');
  consoleView.textContent = results ? shownOutput(results.console) : '';
  if (results) consoleView.dataset.status = String(results.status);
  else delete consoleView.dataset.status;
  element('stderr').textContent = results ? readable(results.stderr) : '';
  const report = element('report');
  report.textContent = !results ? '' : results.report ? shownOutput(results.report) : t('report.none');
  report.dataset.bytes = String(results?.report?.length ?? 0);
  showCurve();
}

/**
 * The load curve: the case run once per demand of the day (`zav --pd-file`),
 * stoppable like a run, showing the periods done so far.
 */
async function calculateCurve() {
  if (buttons.curve.disabled) return;
  await runJob('curveFinished', async (job) => {
    const name = caseName();
    const revision = state.revision;
    state.curve = null;
    showCurve();
    updateButtons();
    const viewing = curveView();
    const progress = { periods: 0 };
    const show = tick('curve.running', performance.now(), progress);
    const demands = new TextEncoder().encode(curveDemands.value);
    await programForRun();
    if (job !== state.job) return;
    const reply = await control.send({ kind: 'results', name, bytes: caseBytes(), options: runOptions(), demands }, (update) => {
      progress.periods = Math.max(0, update.rows - 1);
      show();
    });
    const view = await viewing;
    if (reply.kind !== 'results' || job !== state.job) return;
    const curve = view.readCurve(name, revision, reply);
    state.curve = curve;
    clearInterval(ticker);
    if (curve.message) setStatus('curve.failed', { message: curve.message });
    else setStatus('curve.done', { periods: curve.rows.length });
    showCurve();
  });
}

function showCurve() {
  const box = element('curve');
  const curve = state.curve;
  const note = element('curve-stale');
  const stale = curve !== null && curve.revision !== state.revision;
  note.hidden = !stale;
  note.textContent = stale ? t('curve.stale', { name: curve?.name ?? '' }) : '';
  const view = views.curveLoaded;
  if (!curve || !view) {
    box.dataset.state = 'empty';
    box.replaceChildren(paragraph('curve.none'));
    if (curve) curveView().then(() => showCurve());
    return;
  }
  view.renderCurve(box, curve, t, Number(form.model.general.IUNIT.trim()));
}

/** What the program wrote, or its beginning and end when it is long. @param {Uint8Array} bytes */
function shownOutput(bytes) {
  if (bytes.length <= SHOWN_REPORT_BYTES) return readable(bytes);
  const half = SHOWN_REPORT_BYTES / 2;
  const cut = t('report.cut', { bytes: bytes.length - SHOWN_REPORT_BYTES });
  return `${readable(bytes.subarray(0, half))}\n[… ${cut} …]\n${readable(bytes.subarray(bytes.length - half))}`;
}

/** @param {string} key @param {Record<string, string | number>} [values] */
function paragraph(key, values) {
  return Object.assign(document.createElement('p'), { textContent: t(key, values) });
}

/** @param {Uint8Array | string} contents @param {string} fileName */
function download(contents, fileName) {
  const url = URL.createObjectURL(new Blob([/** @type {BlobPart} */ (contents)], { type: 'application/octet-stream' }));
  const link = Object.assign(document.createElement('a'), { href: url, download: fileName });
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 1000);
}

/** The base name of a case file: its name without a final .ZAV, in any case. @param {string} fileName */
function baseName(fileName) {
  return fileName.replace(/\.zav$/i, '');
}

/** A file from the picker or dropped: refused past the bound, never half read. @param {File} file */
async function openFile(file) {
  if (file.size > MAX_CASE_BYTES) {
    setFileMessage('files.tooLarge', { file: file.name, size: file.size, limit: MAX_CASE_BYTES });
    return;
  }
  try {
    const bytes = new Uint8Array(await file.arrayBuffer());
    examples.value = '';
    caseOpened(baseName(file.name), bytes);
  } catch (error) {
    setFileMessage('files.unreadable', { file: file.name, message: String(error) });
  }
}

/** @param {string} file @param {Promise<Response>} [fetching] a fetch of it already under way */
async function openExample(file, fetching) {
  try {
    const response = await (fetching ?? fetch(`examples/${file}`));
    if (!response.ok) throw new Error(String(response.status));
    const bytes = new Uint8Array(await response.arrayBuffer());
    examples.value = file;
    caseOpened(baseName(file), bytes);
    return true;
  } catch {
    setFileMessage('files.exampleFailed', { file });
    return false;
  }
}

/** Every fixed text of the page in the current language. */
function applyLanguage() {
  document.documentElement.lang = state.language;
  for (const node of document.querySelectorAll('[data-text]')) {
    const key = /** @type {HTMLElement} */ (node).dataset.text ?? '';
    node.textContent = t(key);
  }
  for (const node of document.querySelectorAll('[data-name]')) {
    node.setAttribute('aria-label', t(/** @type {HTMLElement} */ (node).dataset.name ?? ''));
  }
  element('language').setAttribute('lang', state.language === 'es' ? 'en' : 'es');
  form.setLanguage(t);
  showText();
  showNotes();
  showFindingList();
  showResults();
  setStatus(state.status.key, state.status.values);
  if (state.fileMessage) setFileMessage(state.fileMessage.key, state.fileMessage.values);
}

function wire() {
  const input = /** @type {HTMLInputElement} */ (element('open-case'));
  input.addEventListener('change', () => {
    const file = input.files?.[0];
    if (file) openFile(file);
    input.value = '';
  });
  const zone = document.body;
  zone.addEventListener('dragover', (event) => {
    event.preventDefault();
    element('drop-zone').classList.add('dragging');
  });
  zone.addEventListener('dragleave', () => element('drop-zone').classList.remove('dragging'));
  zone.addEventListener('drop', (event) => {
    event.preventDefault();
    element('drop-zone').classList.remove('dragging');
    const file = event.dataTransfer?.files[0];
    if (file) openFile(file);
  });
  examples.addEventListener('change', () => {
    if (examples.value) openExample(examples.value);
  });
  element('new-case').addEventListener('click', () => {
    examples.value = '';
    caseOpened('CASO', new Uint8Array());
    form.show(emptyCase(2), CaseCodec.fresh());
    caseTyped([], true);
  });
  element('save-case').addEventListener('click', () => download(caseBytes(), `${caseName()}.ZAV`));
  buttons.download.addEventListener('click', () => {
    const results = state.results;
    if (results?.report) download(results.report, `${results.name}.SAL`);
  });
  buttons.calculate.addEventListener('click', calculate);
  buttons.curve.addEventListener('click', calculateCurve);
  curveDemands.addEventListener('input', () => updateButtons());
  const curveFile = /** @type {HTMLInputElement} */ (element('curve-file'));
  curveFile.addEventListener('change', async () => {
    const file = curveFile.files?.[0];
    curveFile.value = '';
    if (!file) return;
    if (file.size > MAX_CASE_BYTES * 16) {
      setFileMessage('files.tooLarge', { file: file.name, size: file.size, limit: MAX_CASE_BYTES * 16 });
      return;
    }
    curveDemands.value = await file.text();
    updateButtons();
  });
  enforceLimits.addEventListener('change', () => caseChanged());
  buttons.stop.addEventListener('click', () => stopWork('run.stopped'));
  nameInput.addEventListener('input', () => caseChanged());
  // Ctrl+Enter runs the case; in the demands box, the load curve.
  document.addEventListener('keydown', (event) => {
    if (event.key === 'Enter' && (event.ctrlKey || event.metaKey)) {
      event.preventDefault();
      if (event.target === curveDemands) calculateCurve();
      else calculate();
    }
  });
  element('language').addEventListener('click', async () => {
    const language = state.language === 'es' ? 'en' : 'es';
    await loadLanguage(language);
    state.language = language;
    try {
      localStorage.setItem('zav.language', state.language);
    } catch {
      // Not kept: the page still switches.
    }
    applyLanguage();
    if (state.checkerLanguages) caseCheckAgain();
  });
  window.addEventListener('hashchange', async () => {
    const linked = await caseOfFragment(location.hash);
    if (linked && linked.bytes.length <= MAX_CASE_BYTES) caseOpened(linked.name, linked.bytes, linked);
  });
  followScroll(element('ruler'), element('case-text'));
}

/** The findings again, in the page's language. */
function caseCheckAgain() {
  clearTimeout(checkTimer);
  const serial = ++checkSerial;
  element('findings').setAttribute('aria-busy', 'true');
  checkTimer = window.setTimeout(() => check(serial), 0);
}

/** The results are put away: a new case has nothing calculated yet. */
function clearResults() {
  if (state.running) stopWork('run.ready');
  state.results = null;
  state.curve = null;
}

/** @type {(value?: unknown) => void} */
let programMayCheck = () => {};
/** The checker's worker is handed zav.wasm too once the page is usable, to ask it about sweeps. */
const programReady = new Promise((resolve) => {
  programMayCheck = resolve;
});
/** @type {(value?: unknown) => void} */
let checkerMayStart = () => {};
/** The checker is fetched and compiled once the page is usable. */
const checkerReady = new Promise((resolve) => {
  checkerMayStart = resolve;
}).then(async () => {
  const module = await WebAssembly.compileStreaming(fetch('zav-check.wasm'));
  await checker.give('zav-check.wasm', module);
}).catch(() => null);

/**
 * The first case: the address's, else the one kept in storage, else the
 * first example (which the page holds: no fetch to wait for).
 */
async function firstCase() {
  const linked = await caseOfFragment(location.hash);
  if (linked && linked.bytes.length <= MAX_CASE_BYTES) {
    caseOpened(linked.name, linked.bytes, linked);
    return;
  }
  const kept = keptCase();
  if (kept && kept.bytes.length <= MAX_CASE_BYTES) {
    caseOpened(kept.name, kept.bytes, kept);
    return;
  }
  if (EXAMPLES[0] && FIRST_EXAMPLE) {
    examples.value = EXAMPLES[0];
    caseOpened(baseName(EXAMPLES[0]), Uint8Array.from(atob(FIRST_EXAMPLE), (character) => character.charCodeAt(0)));
    return;
  }
  if (EXAMPLES[0] && (await openExample(EXAMPLES[0]))) return;
  caseOpened('CASO', new Uint8Array());
  form.show(emptyCase(2), CaseCodec.fresh());
  caseTyped([], true);
}

/**
 * zav.wasm, fetched and compiled by the page once it is usable and handed
 * to the run's worker (and to the checker's, to ask about sweeps); null
 * until then. A run waits for it.
 * @type {Promise<WebAssembly.Module> | null}
 */
let zavProgram = null;

/** The program for a run: fetched and compiled now if it was not yet (or if that failed). */
function programForRun() {
  zavProgram ??= loadProgram().catch((error) => {
    zavProgram = null;
    throw error;
  });
  return zavProgram;
}

async function loadProgram() {
  const begun = performance.now();
  control.warm();
  const program = await WebAssembly.compileStreaming(fetch('zav.wasm'));
  // A stop meanwhile hands the program to the fresh worker.
  await control.give('zav.wasm', program).catch(() => null);
  document.body.dataset.programMs = performance.now().toFixed(1);
  document.body.dataset.compileMs = (performance.now() - begun).toFixed(1);
  checker.give('zav.wasm', program).then(programMayCheck, () => null);
  return program;
}

async function start() {
  // The page is usable once the form shows the first case: the program
  // (most of the bytes) is fetched and compiled after that, while the user
  // reads the case; a run asked for before it is ready waits for it.
  // The first case is shown before the page is first drawn: one layout, not
  // two. The fixed texts come first, while the form is still empty.
  examples.append(...EXAMPLES.map((name) => Object.assign(document.createElement('option'), { value: name, textContent: name })));
  wire();
  showRuler(element('ruler'));
  await loadLanguage(state.language);
  applyLanguage();
  await firstCase();
  document.body.dataset.shownMs = performance.now().toFixed(1);
  state.ready = true;
  setStatus(typedRefused() ? 'run.formErrors' : 'run.ready');
  updateButtons();
  document.body.dataset.readyMs = performance.now().toFixed(1);
  document.body.dataset.ready = 'true';
  await programForRun().catch(() => null);
  checkerMayStart();
  // The other language's texts, so that the switch is immediate.
  loadLanguage(state.language === 'es' ? 'en' : 'es').catch(() => null);
  if ('serviceWorker' in navigator) navigator.serviceWorker.register('service-worker.js').catch(() => null);
}

start().catch((error) => setStatus('run.failed', { message: String(error) }));
