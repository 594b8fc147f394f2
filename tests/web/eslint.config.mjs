// The lint of the web page's scripts, the service worker, and these tests and benchmarks:
// ESLint's recommended rules. Run from the repository's root (npm run lint does so):
//   npx --prefix tests/web eslint --config tests/web/eslint.config.mjs
import js from '@eslint/js';
import globals from 'globals';

export default [
  { ignores: ['build/**', '**/node_modules/**'] },
  { files: ['hosts/web/page/**/*.js', 'tests/web/**/*.mjs', 'bench/web/**/*.mjs'], ...js.configs.recommended },
  {
    files: ['hosts/web/page/**/*.js'],
    ignores: ['hosts/web/page/sw.js'],
    languageOptions: { sourceType: 'module', globals: globals.browser },
  },
  {
    files: ['hosts/web/page/sw.js'],
    languageOptions: { sourceType: 'script', globals: globals.serviceworker },
  },
  // The painter takes the whole argument list the host's calls hand over, used or not.
  { files: ['hosts/web/page/painter.js'], rules: { 'no-unused-vars': ['error', { args: 'none' }] } },
  // The tests' and benchmarks' functions that run in the page (page.evaluate) see its globals.
  {
    files: ['tests/web/**/*.mjs', 'bench/web/**/*.mjs'],
    languageOptions: { sourceType: 'module', globals: { ...globals.node, ...globals.browser, gunsimTest: 'readonly' } },
  },
];
